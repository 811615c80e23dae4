#pragma once
#include <memory>

#include "form.h"

namespace Ui {
class repair;
}

// Repairs the system files of the data directory, or one file picked from
// the folder of the lots, of the sows or of the boars.
class repair : public Form {
    Q_OBJECT
public:
    explicit repair(QWidget* parent = nullptr);
    ~repair() override;

    // Trims the text (writing it back) and gives the part after its last
    // blank, or an empty text when it has none.
    static QString cual(QString& texto);

    // The folder that the file list shows; empty while none is chosen.
    QString folder() const { return folder_; }

private:
    void choose(const QString& choice);
    void repairSystemFiles();
    void repairOne(const QString& fileName);
    void setBusy(bool busy);

    std::unique_ptr<Ui::repair> ui;
    QString folder_;
};
