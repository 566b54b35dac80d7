#pragma once

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QPushButton;

namespace num {

// The developer's choice of the course files to scramble: one box per file and "Ok".
class FrmGestCry : public QDialog {
    Q_OBJECT
public:
    explicit FrmGestCry(QWidget* parent = nullptr);

    QCheckBox* Check1(int i) const { return m_check1.at(i); }
    QPushButton* CmdOk() const { return m_ok; }
    // The ticked files, each followed by "|", once "Ok" was pressed; empty otherwise.
    const std::string& Tag() const { return m_tag; }

private:
    void Ok_Click();

    std::array<QCheckBox*, 4> m_check1{};
    QPushButton* m_ok = nullptr;
    std::string m_tag;
};

} // namespace num
