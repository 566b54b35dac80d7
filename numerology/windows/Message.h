#pragma once

#include <QDialog>

namespace num {

struct EtatAppli;

// The printing notice: an empty window whose caption is the notice, shown while a page goes to the
// printer.
class Message : public QDialog {
    Q_OBJECT
public:
    explicit Message(EtatAppli& etat, QWidget* parent = nullptr);
};

} // namespace num
