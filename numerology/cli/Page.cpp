#include "pages/Page.h"
#include "calc/NomComplet.h"
#include "cli/Commandes.h"
#include "files/CodecTheme.h"
#include "files/EtatAppli.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeMois.h"
#include "pages/EtudeNaissance.h"
#include "pages/SurfaceImage.h"
#include "pages/SurfacePdf.h"
#include "pages/SurfaceSvg.h"
#include "platform/DialoguesSilencieux.h"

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
    "Usage : numerologie page natal|annee|mois FICHIER.num -o SORTIE.pdf|png|svg [--largeur N]\n"
    "                         [--annee A] [--mois M]\n"
    "  pdf : la page imprimée (A4) ; png, svg : la page de l'écran, 1280 pixels de large par défaut\n"
    "  --annee, --mois : l'année et le mois étudiés, à la place de ceux du thème\n";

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

// Height of the screen picture for a width: the page's content fits in it at every scale. The year
// page's table needs the height of a 4:3 screen.
int hauteurPour(int largeur, const std::string& etude) {
    return etude == "natal" ? largeur * 5 / 8 : largeur * 3 / 4;
}

} // namespace

int commandePage(int argc, char** argv) {
    std::string etude, fichier, sortie;
    int largeur = 1280;
    int anneeRef = 0, moisRef = 0;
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
        } else if ((a == "--annee" || a == "--mois") && i + 1 < argc) {
            // The study date, checked as the numbers command checks it.
            const std::string_view v = argv[++i];
            int n = 0;
            const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            const bool lu = ec == std::errc() && p == v.data() + v.size();
            if (a == "--annee") {
                if (!lu || n < 100 || n > 2800) {
                    std::fputs("Année incorrecte (de 100 à 2800)\n", stderr);
                    return 2;
                }
                anneeRef = n;
            } else {
                if (!lu || n < 1 || n > 12) {
                    std::fputs("Mois incorrect (de 1 à 12)\n", stderr);
                    return 2;
                }
                moisRef = n;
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
    void (*procedure)(Page&) = nullptr;
    if (etude == "natal") procedure = &EtudeNaissance;
    if (etude == "annee") procedure = &NumeroCal::EtudeAnnee;
    if (etude == "mois") procedure = &NumeroCal::EtudeMois;
    if (!procedure) {
        std::fprintf(stderr, "Etude inconnue : %s (disponible : natal, annee, mois)\n", etude.c_str());
        return 2;
    }
    const std::string ext = extension(sortie);
    if (ext != "pdf" && ext != "png" && ext != "svg") {
        std::fprintf(stderr, "Format de sortie inconnu : %s (pdf, png ou svg)\n", sortie.c_str());
        return 2;
    }

    EtatAppli etat;
    if (!LitFichierTheme(fichier, etat.ThemeCourant)) {
        std::fprintf(stderr, "Fichier illisible : %s\n", fichier.c_str());
        return 1;
    }
    if (anneeRef) etat.ThemeCourant.AnneeRef = static_cast<int16_t>(anneeRef);
    if (moisRef) etat.ThemeCourant.MoisRef = static_cast<int16_t>(moisRef);
    if (NomComplet(0, etat.ThemeCourant).empty()) {
        std::fprintf(stderr, "Introduire un Nouveau nom ou Ouvrir un thème numérologique\n");
        return 1;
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
        surface = std::make_unique<SurfaceSvg>(sortie, largeur, hauteurPour(largeur, etude));
    } else {
        etat.Sortie = 1;
        auto s = std::make_unique<SurfaceImage>(largeur, hauteurPour(largeur, etude));
        image = s.get();
        surface = std::move(s);
    }

    Page page(etat, *surface, reperes, dialogues);
    procedure(page);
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
