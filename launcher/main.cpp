// Noctilane: shows its title window, starts the numerology application with the same arguments and
// ends at once, without waiting for it.

#include "launcher/Lanceur.h"
#include "launcher/Novalux.h"
#include "platform/DialoguesQt.h"
#include "platform/TraductionQt.h"

#include <QApplication>
#include <QFont>
#include <QTranslator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Every argument goes to the application as it came; none is for the launcher's own toolkit.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    int argcQt = 1;
    QApplication app(argcQt, argv);

    QTranslator traduction;
    plat::TraductionQt::installeFrancais(app, traduction);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QApplication::setWindowIcon(Novalux::icone());

    Novalux fenetre;
    fenetre.showMaximized();
    QApplication::processEvents();

    plat::DialoguesQt dialogues(Lanceur::Titre, &fenetre);
    Lanceur lanceur(dialogues, QCoreApplication::applicationDirPath(), qEnvironmentVariable("PATH"));
    lanceur.lancer(arguments);
    return 0;
}
