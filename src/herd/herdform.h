#pragma once
#include <functional>
#include <optional>

#include "posting.h"
#include "register.h"
#include "supplyform.h"

class EscogeFecha;
class QComboBox;
class QLabel;
class QLineEdit;

namespace herd {

// A window of the breeding herd: a fixed dialog left only by its own buttons.
class HerdForm : public supplies::SupplyForm {
    Q_OBJECT
public:
    explicit HerdForm(QWidget* parent = nullptr);

protected:
    // Shows a refusal's messages, empties the lot and animal boxes when it
    // says so and puts the focus in its box; answers whether there was one.
    bool showRefusal(const std::optional<Refusal>& r);
    // A date picker beside a box, in the layout the form keeps for it.
    EscogeFecha* addPicker(QLineEdit* box, const QString& layout, int rule, const QString& button,
                           const QString& frame, const QString& calendar);

    // Removes the animal the list box ("Combo1") names under the hourglass:
    // nothing when the box is empty or the removal failed (the failure shown),
    // else whether an animal was removed.
    std::optional<bool> removeNamed(
        const std::function<std::optional<posting::Booked>(const QString& dataDir, const QString& code)>& remove);
};

// The two registration windows: the lot list, the animal list rebuilt when
// the lot box is left, and the code label built from both boxes. Their
// storing step runs the boxes' checks still due first (leaveChecksPass).
class RegistrationForm : public HerdForm {
    Q_OBJECT
public:
    explicit RegistrationForm(QWidget* parent = nullptr);

protected:
    // Fills the lot list; with no active lot says so and ends. Answers whether
    // the window goes on.
    bool loadLots();
    void wireLotAndAnimal();
    void lotLeft();
    void animalLeft();

    QComboBox* lotBox() const;
    QComboBox* animalBox() const;
    QLabel* codeLabel() const;
};

}  // namespace herd
