#pragma once
#include <QDate>
#include <QObject>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "escogefecha.h"
#include "nutrientes.h"

class Form;
class QCheckBox;
class QChart;
class QLabel;
class QLineEdit;

// The controls that the three nutrition windows share and how they behave:
// the range boxes "Desde:" and "Hasta:" with their pickers and the checks on
// leaving them, "Todos los alimentos" and "Todas las fechas", the seven slot
// boxes with their feed names, the lot's data, and the computation behind
// "Calcular". Each window shows the result in its own way.
class NutriControles : public QObject {
    Q_OBJECT
public:
    // The controls, found in the window by their names: Text1 ("Desde:"),
    // Text2 ("Hasta:"), Check1 ("Todos los alimentos"), Check2 ("Todas las
    // fechas"), the slot boxes Check3(0) to Check3(6) with their feed names
    // Label3(0) to Label3(6), and the lot's data Label19 (code), Label20
    // (start date) and Label21 (head count).
    struct Controls {
        Form* window = nullptr;
        std::function<void()> close;          // the window ends its work
        QLineEdit* desde = nullptr;
        QLineEdit* hasta = nullptr;
        QCheckBox* todosAlimentos = nullptr;
        QCheckBox* todasFechas = nullptr;
        std::array<QCheckBox*, nutricion::kSlots> slotBoxes{};
        std::array<QLabel*, nutricion::kSlots> names{};
        QLabel* lote = nullptr;
        QLabel* iniciacion = nullptr;
        QLabel* animales = nullptr;
    };
    // A picker: its button's name and where its frame opens, in the
    // window's own units (twips, 15 to a pixel).
    struct Picker {
        QString button;
        EscogeFecha::Rule rule = EscogeFecha::Rule::B;
        QRect twips;
    };

    // The pickers go beside their boxes, in the boxes' grid.
    NutriControles(Form* window, std::function<void()> close, const Picker& desde, const Picker& hasta);

    const Controls& controls() const { return c_; }

    EscogeFecha* desdePicker() const { return desdePicker_; }
    EscogeFecha* hastaPicker() const { return hastaPicker_; }

    // The window's activation: the lot's feeding range into the boxes and
    // the lot's data into its labels. A lot without feeding rows gets its
    // message and the window ends its work; answers whether it goes on.
    bool activate();

    // "Calcular": the boxes checked, the balance computed over them and the
    // slot names shown. Answers nothing when refused (a box is no date, the
    // range is reversed: the focus goes to the box), or when there is too
    // little feed: `noData` is shown and the window ends its work.
    std::optional<nutricion::Balance> calcular(const QString& noData);

    // Every label of the range and lot data frames, for the printed look.
    QList<QWidget*> rangeAndLotLabels() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readRange();
    void checkBox(QLineEdit* box);
    EscogeFecha* makePicker(QLineEdit* box, const Picker& p, int index);

    Controls c_;
    EscogeFecha* desdePicker_ = nullptr;
    EscogeFecha* hastaPicker_ = nullptr;
    QDate first_;
    QDate last_;
    bool checking_ = false;
};

namespace nutricion {
// A chart of the rows in their order from the top, each a lying bar
// labelled at its left with its row's text; the series named `series` (an
// empty name shows no legend).
QChart* barChart(const QList<ChartRow>& rows, const QString& series);
}  // namespace nutricion
