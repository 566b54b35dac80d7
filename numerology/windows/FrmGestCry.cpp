/*
 * Builds the dialog in which the course files to scramble are ticked, and collects the ticked
 * names when "Ok" is pressed. The four boxes are placed 420 twips apart. Ok_Click appends the
 * label of each ticked box, followed by "|", to the tag, then accepts.
 */
#include "windows/FrmGestCry.h"

#include "windows/PrepareDialogue.h"

#include <QCheckBox>
#include <QPushButton>

namespace num {

FrmGestCry::FrmGestCry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmGestCry"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(PoliceDialogue(8.25));
    setFixedSize(Twips(3300), Twips(2700));
    const char* noms[4] = {"Numero.Rtf", "Lecons.Rtf", "Exercices.Rtf", "Fiches.Rtf"};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(noms[i]), this);
        c->setObjectName(QStringLiteral("Check1_%1").arg(i));
        c->setGeometry(Twips(360, 240 + i * 420, 2500, 300));
        m_check1[i] = c;
    }
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("CmdOk"));
    m_ok->setGeometry(Twips(1080, 2040, 1100, 400));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
}

void FrmGestCry::Ok_Click() {
    // Boxes are read in creation order and m_tag is appended to, never reset. Ticking the second
    // and fourth boxes gives "Lecons.Rtf|Fiches.Rtf|", and a second "Ok" would add the names
    // again.
    for (QCheckBox* c : m_check1)
        if (c->isChecked()) m_tag += c->text().toStdString() + "|";
    accept();
}

} // namespace num
