#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace num {

struct EtatAppli;

// The about box: modeless, without a close box; "&OK" and "&Annuler" close it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int VersionMajeure = 2;
    static constexpr int VersionMineure = 3;
    static constexpr int Revision = 0;

    explicit AboutBox(EtatAppli& etat, QWidget* parent = nullptr);

    // Shows the about box, or brings up the one already open.
    static AboutBox* Montre(QPointer<AboutBox>& ouverte, EtatAppli& etat, QWidget* parent);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void reject() override;

private:
    void ferme();

    EtatAppli& m_etat;
    QPushButton* m_cmdOK = nullptr;
};

} // namespace num
