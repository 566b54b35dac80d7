#pragma once

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QWidget>
#include <string>
#include <vector>

namespace numtest {

// The controls of a window that a screen reader could not name: every control shown that the keyboard
// reaches (the inner pieces of a spin box or a combo box speak through their owner).
inline std::vector<std::string> ControlesSansNom(QWidget* fenetre) {
    std::vector<std::string> sansNom;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(fenetre)) continue;
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (!i || i->text(QAccessible::Name).trimmed().isEmpty())
            sansNom.push_back(w->metaObject()->className() + std::string(" ") + w->objectName().toStdString());
    }
    return sansNom;
}

} // namespace numtest
