// The numerology application.

#include "SansFenetre.h"
#include "files/EtatAppli.h"
#include "platform/DialoguesQt.h"
#include "platform/FinParSignal.h"
#include "platform/Registre.h"
#include "platform/RelaisInstance.h"
#include "platform/StyleAppli.h"
#include "platform/TraductionQt.h"
#include "platform/VerrouInstance.h"
#include "windows/Demarrage.h"
#include "windows/LigneCommande.h"
#include "windows/Numero1.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTranslator>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (const int code = num::RepondSansFenetre(argc, argv); code >= 0) return code;
    // The menus stay in the window, as the program's users know them; looking for a desktop-wide menu
    // bar also costs a round trip to the session bus (or starting one) before the window can appear.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication appli(argc, argv);
    QApplication::setStyle(new plat::StyleAppli);
    QApplication::setApplicationName(QStringLiteral("Num2"));
    QApplication::setDesktopFileName(QStringLiteral("numerolar"));
    QTranslator traducteur;
    plat::TraductionQt::installeFrancais(appli, traducteur);
    // The dialogs were designed for this face; the metric-compatible one stands in for it.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    std::vector<std::string> arguments;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i)
        arguments.push_back(args[i].toStdString());

    // A chart opened from the file manager while the program runs goes to the running copy.
    plat::DialoguesQt dialogues(num::TitreAppli);
    plat::VerrouInstance verrou("Num2");
    const std::string socket = plat::RelaisInstance::nomSocket("Num2");
    const std::string theme = num::LigneCommande::theme(arguments, QDir::currentPath().toStdString());
    // Without a chart, the running copy is called to the front.
    const auto transmet = [&] {
        return theme.empty() ? plat::RelaisInstance::reveille(socket)
                             : plat::RelaisInstance::transmet(socket, theme);
    };
    if (num::Demarrage::refuseSecondeCopie(verrou, dialogues, transmet)) return 0;
    plat::RelaisInstance relais(socket);
    relais.ecoute();

    num::EtatAppli etat;
    plat::Registre registre;
    num::Numero1 fenetre(etat, dialogues, registre);
    dialogues.setParent(&fenetre);
    QObject::connect(&relais, &plat::RelaisInstance::fichierRecu, &fenetre,
                     [&](const QString& chemin) { fenetre.ouvreThemeTransmis(chemin.toStdString()); });
    QObject::connect(&relais, &plat::RelaisInstance::reveilDemande, &fenetre,
                     &num::Numero1::montreAuPremierPlan);
    // A signal ends the program without a question: what can be kept is written, the windows close. It
    // may come while a window of the start-up runs its own loop, before the main loop exists: the main
    // loop is then not entered at all.
    plat::FinParSignal fin;
    bool finParSignal = false;
    QObject::connect(&fin, &plat::FinParSignal::finDemandee, &fenetre, [&] {
        finParSignal = true;
        fenetre.finDeSession();
        fenetre.close();
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
#if QT_CONFIG(sessionmanager)
    // The desktop session ends: what can be kept is written now, without a question.
    QObject::connect(&appli, &QGuiApplication::commitDataRequest, &fenetre,
                     [&](QSessionManager&) { fenetre.sauveSansQuestion(); });
#endif
    fenetre.Form_Load(arguments);
    if (finParSignal) return 0;
    return QApplication::exec();
}
