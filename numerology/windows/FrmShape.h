#pragma once

#include <QDialog>

class QFrame;
class QLabel;

namespace num {

// The wait banner: its caption is the message, a grey bar shows the part done.
class FrmShape : public QDialog {
    Q_OBJECT
public:
    explicit FrmShape(QWidget* parent = nullptr);

    // Sets the bar to the fraction done (0 to 1) of the banner's width and repaints it.
    void Avance(double fraction);

    QFrame* Shape1() const { return m_shape1; }
    QLabel* Lib() const { return m_lib; }

private:
    QFrame* m_shape1 = nullptr;
    QLabel* m_lib = nullptr;
};

} // namespace num
