// Noctilane: shows its title window, starts the numerology application with the same arguments and
// ends at once, without waiting for it.

#include "launcher/Lanceur.h"
#include "launcher/Novalux.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>
#include <vector>

#if __has_include("platform/DialoguesQt.h")
#include "platform/DialoguesQt.h"
using DialoguesLanceur = plat::DialoguesQt;
#else
#include <QMessageBox>
// Until the platform's Qt dialogs are in the build: the launcher only ever asks one message box.
class DialoguesLanceur : public plat::Dialogues {
public:
    DialoguesLanceur(const std::string&, QWidget* parent) : m_parent(parent) {}
    int message(const std::string& texte, int style, const std::string& titre) override {
        QMessageBox boite(
            (style & 0x70) == plat::IconeCritique ? QMessageBox::Critical : QMessageBox::Information,
            QString::fromStdString(titre), QString::fromStdString(texte), QMessageBox::Ok, m_parent);
        boite.exec();
        return plat::RepOk;
    }
    bool saisie(const std::string&, const std::string&, const std::string&, std::string&) override {
        return false;
    }
    bool ouvrirFichier(const plat::DemandeFichier&, std::string&) override { return false; }
    bool enregistrerFichier(const plat::DemandeFichier&, std::string&) override { return false; }
    bool choisirDossier(const std::string&, const std::string&, std::string&) override { return false; }
    bool imprimante(const plat::DemandeImprimante&, bool&) override { return false; }

private:
    QWidget* m_parent;
};
#endif

int main(int argc, char** argv) {
    // Every argument goes to the application as it came; none is for the launcher's own toolkit.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int argcQt = 1;
    QApplication app(argcQt, argv);

    QTranslator traduction;
    if (traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QApplication::setWindowIcon(Novalux::icone());

    Novalux fenetre;
    fenetre.showMaximized();
    QApplication::processEvents();

    DialoguesLanceur dialogues(Lanceur::Titre, &fenetre);
    Lanceur lanceur(dialogues, QCoreApplication::applicationDirPath(), qEnvironmentVariable("PATH"));
    lanceur.lancer(arguments);
    return 0;
}
