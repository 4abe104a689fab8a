/*
 * Selects all text in the focused QLineEdit; qobject_cast yields null for anything else.
 */
#include "ui/SelectAllText.h"

#include <QApplication>
#include <QLineEdit>

namespace pindrax {

void SelectAllText()
{
    auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!box)
        return;
    box->setSelection(0, int(box->text().size()));
}

}  // namespace pindrax
