#pragma once
#include <QStringList>
#include <memory>

#include "herdform.h"

namespace Ui {
class C_intro_monta;
}

// Records the mating or insemination that starts a sow's gestation, then
// clears itself for the next one.
class C_intro_monta : public herd::HerdForm {
    Q_OBJECT
public:
    explicit C_intro_monta(QWidget* parent = nullptr);
    ~C_intro_monta() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool listSows();
    void sowPicked();
    void sirePicked();
    void boarChosen();
    void inseminationChosen();
    void sireBoxEntered();
    // Lists the boars or the products; with none registered says so and
    // empties the list and its labels. The labels of an earlier pick stay
    // when asked.
    enum class Listed { Yes, None, Failed };
    Listed listSires(bool boars, bool keepLabels);
    void emptySires();
    void boarCaptions();
    void inseminationCaptions();
    void dateLeft();
    void registrar();
    void limpiaVentana();

    std::unique_ptr<Ui::C_intro_monta> ui;
};
