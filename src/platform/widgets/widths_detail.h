#pragma once
#include <QtGlobal>

class QFontMetricsF;
class QLabel;
class QObject;
class QRect;
class QString;
class QTableView;
class QWidget;

// What the files of the width rules share among themselves; not for use
// outside them. The rules keep their state on the widgets, in these dynamic
// properties.
namespace widths::detail {

inline constexpr const char* kMinChars = "minChars";
inline constexpr const char* kMaxChars = "maxChars";
inline constexpr const char* kWatched = "widthsWatched";     // a window fitted on its polish
inline constexpr const char* kKept = "widthsKept";           // a widget re-sized on its font change
inline constexpr const char* kColumns = "widthsColumns";     // a grid whose columns are kept whole
inline constexpr const char* kColumnsDue = "widthsColumnsDue";  // its columns are to be fitted
inline constexpr const char* kFollowed = "widthsFollowed";      // the model whose changes refit them
inline constexpr const char* kLeastOnly = "widthsLeastOnly";  // a label held at least so wide, free to grow
inline constexpr const char* kEntries = "widthsEntries";      // a list of names that follows its entries
inline constexpr const char* kEntriesDue = "widthsEntriesDue";  // its width is to be fitted again
inline constexpr const char* kColumnChars = "widthsColumnChars";  // a grid held as wide as these columns
inline constexpr const char* kOpening = "widthsOpening";      // the size a window was given before it opened
inline constexpr const char* kScrolls = "widthsScrolls";      // a window whose content scrolls
inline constexpr const char* kChosen = "widthsChosen";        // a window in whose lists the user has chosen
inline constexpr const char* kChoices = "widthsChoices";      // a list whose choices mark its window
inline constexpr const char* kNamesKind = "names";
inline constexpr const char* kPathKind = "path";
inline constexpr const char* kPathColumns = "widthsPathColumns";  // a grid's columns that show paths

// A line box keeps two pixels free on each side of its text, and one for the cursor.
inline constexpr int kLineBoxMargin = 2;
inline constexpr int kCursor = 1;

// charwidths.cpp: a widget's characters applied to its width; one
// character's width in a font, and the font's widest overhang.
void apply(QWidget* w);
qreal charWidth(const QFontMetricsF& fm);
int fontOverhang(const QFontMetricsF& fm);

// windowfit.cpp: the one watcher that re-sizes a kept widget when its font
// changes and fits a watched window when it is polished.
QObject* keeper();
void keep(QWidget* w);

// cutlabels.cpp: a label drawn cut with "…"; the text a label, box or list
// shows cut (empty when whole); where a label draws its text.
bool paintCut(QLabel* label);
QString cutTextOf(const QWidget* w);
QRect labelRoom(const QLabel* label);

// namelists.cpp: a list of names as wide as its entries; `keepWidth`: it
// grows only into the room its window has to spare.
void fitNames(QWidget* w, bool keepWidth = false);

// gridcolumns.cpp: a grid as wide as the columns it names; its columns as
// wide as their kinds or cells, now or once the queued events have run; the
// model whose changes fit them again.
void fitGrid(QTableView* grid);
void fitColumns(QTableView* view);
void fitColumnsSoon(QTableView* view);
void followModel(QTableView* view, bool fit = true);

// screenroom.cpp: a window too large for its screen scrolls its content;
// a window is no larger than the room its screen leaves, before it opens
// and once shown.
void scrollIfTooLarge(QWidget* window);
void withinRoom(QWidget* window);
void withinRoomSoon(QWidget* window);

// hiddenroom.cpp: a window keeps room for the boxes it shows as the user works.
void reserveHidden(QWidget* window);

}  // namespace widths::detail
