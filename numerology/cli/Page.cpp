#include "pages/Page.h"
#include "calc/NomComplet.h"
#include "cli/Commandes.h"
#include "files/CodecTheme.h"
#include "files/EtatAppli.h"
#include "pages/EtudeNaissance.h"
#include "pages/SurfaceImage.h"
#include "pages/SurfacePdf.h"
#include "pages/SurfaceSvg.h"
#include "platform/DialoguesSilencieux.h"

#include <QFile>
#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace num {
namespace {

constexpr const char* Usage =
    "Usage : numerologie page natal FICHIER.num -o SORTIE.pdf|png|svg [--largeur N]\n"
    "  pdf : la page imprimée (A4) ; png, svg : la page de l'écran, 1280 pixels de large par défaut\n";

// Without a window, questions become lines on the error output.
std::string extension(const std::string& chemin) {
    const auto point = chemin.find_last_of('.');
    const auto barre = chemin.find_last_of('/');
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) return {};
    std::string e = chemin.substr(point + 1);
    for (char& c : e)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Height of the screen picture for a width: the page's content fits in it at every scale.
int hauteurPour(int largeur) {
    return largeur * 5 / 8;
}

bool SortieInscriptible(const std::string& chemin) {
    QFile f(QString::fromStdString(chemin));
    return f.open(QIODevice::WriteOnly);
}

} // namespace

int commandePage(int argc, char** argv) {
    std::string etude, fichier, sortie;
    int largeur = 1280;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-o" && i + 1 < argc) {
            sortie = argv[++i];
        } else if (a == "--largeur" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), largeur);
            if (ec != std::errc() || p != v.data() + v.size() || largeur < 100 || largeur > 20000) {
                std::fprintf(stderr, "Largeur invalide : %s (de 100 à 20000 pixels)\n", argv[i]);
                return 2;
            }
        } else if (etude.empty()) {
            etude = a;
        } else if (fichier.empty()) {
            fichier = a;
        } else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (etude.empty() || fichier.empty() || sortie.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (etude != "natal") {
        std::fprintf(stderr, "Etude inconnue : %s (disponible : natal)\n", etude.c_str());
        return 2;
    }
    const std::string ext = extension(sortie);
    if (ext != "pdf" && ext != "png" && ext != "svg") {
        std::fprintf(stderr, "Format de sortie inconnu : %s (pdf, png ou svg)\n", sortie.c_str());
        return 2;
    }

    EtatAppli etat;
    if (!LitThemeValide(fichier, etat.ThemeCourant)) return SortieEntree;
    // Checked before drawing, so that no painter is begun on a file that cannot be written.
    if (!SortieInscriptible(sortie)) {
        std::fprintf(stderr, "Ecriture impossible : %s\n", sortie.c_str());
        return SortieEchec;
    }

    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qargc = 1;
    char nomProgramme[] = "numerologie";
    char* qargv[] = {nomProgramme, nullptr};
    QGuiApplication app(qargc, qargv);

    plat::DialoguesSilencieux dialogues(
        [](const std::string& texte) { std::fprintf(stderr, "%s\n", texte.c_str()); });
    Reperes reperes;
    std::unique_ptr<Surface> surface;
    SurfaceImage* image = nullptr;
    if (ext == "pdf") {
        etat.Sortie = 2;
        surface = std::make_unique<SurfacePdf>(sortie);
    } else if (ext == "svg") {
        etat.Sortie = 1;
        surface = std::make_unique<SurfaceSvg>(sortie, largeur, hauteurPour(largeur));
    } else {
        etat.Sortie = 1;
        auto s = std::make_unique<SurfaceImage>(largeur, hauteurPour(largeur));
        image = s.get();
        surface = std::move(s);
    }

    Page page(etat, *surface, reperes, dialogues);
    EtudeNaissance(page);
    surface->EndDoc();
    if (surface->Echec()) {
        std::fprintf(stderr, "Ecriture impossible : %s\n", sortie.c_str());
        return 1;
    }
    if (image && !image->image().save(QString::fromStdString(sortie), "PNG")) {
        std::fprintf(stderr, "Ecriture impossible : %s\n", sortie.c_str());
        return 1;
    }
    return 0;
}

} // namespace num
