/*
 * Draws one study page of a chart into a PDF, PNG or SVG, written to a file or to the standard
 * output. commandePage reads the arguments and picks the page procedure by study name. It checks
 * that the options suit that study and the format, reads the chart or charts into an EtatAppli,
 * then builds the surface for the format and runs the procedure on a Page over it. The surface
 * draws in memory; its bytes, or the picture encoded as PNG, are written once by EcritSortie. The
 * windowless application is created before drawing and lives until the command returns.
 */
#include "pages/Page.h"
#include "calc/AnneesDeVie.h"
#include "calc/NomComplet.h"
#include "cli/Commandes.h"
#include "files/CodecTheme.h"
#include "files/EtatAppli.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeLettres.h"
#include "pages/EtudeMois.h"
#include "pages/EtudeNaissance.h"
#include "pages/GraphiqueUnion.h"
#include "pages/LigneDeVie.h"
#include "pages/SurfaceImage.h"
#include "pages/SurfacePdf.h"
#include "pages/SurfaceSvg.h"
#include "platform/DialoguesSilencieux.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace num {
namespace {

constexpr const char* Usage =
    "Usage : numerologie page natal|annee|lettres|paran|union|mois|vie FICHIER.num [--second FICHIER2.num]\n"
    "                    [--annee A] [--mois M] [--de A --a B] [--portrait] -o SORTIE.pdf|png|svg\n"
    "                    [--format pdf|png|svg] [--largeur N]\n"
    "  pdf : la page imprimée (A4) ; png, svg : la page de l'écran, 1280 pixels de large par défaut\n"
    "  annee : étude de l'année ; lettres : cycles de lettres ; paran : étude par année ;\n"
    "  union : avec le thème de --second ; mois : étude du mois ; vie : ligne de vie\n"
    "  --annee, --mois : l'année et le mois étudiés, à la place de ceux du thème\n"
    "  --de, --a : les années de la ligne de vie (de la naissance à 90 ans par défaut) ;\n"
    "  --portrait : la ligne de vie imprimée en hauteur plutôt qu'en largeur\n"
    "  -o - --format F : la page sur la sortie standard, au format F\n";

// Height of the screen picture for a width: the page's content fits in it at every scale. The year
// page's table needs the height of a 4:3 screen.
int hauteurPour(int largeur, const std::string& etude) {
    // Natal and vie are 16:10 (1280 gives 800); the other studies are 4:3 (1280 gives 960).
    return etude == "natal" || etude == "vie" ? largeur * 5 / 8 : largeur * 3 / 4;
}

// The width a page is drawn at on screen.
constexpr int LargeurEcran = 1280;

QImage ImageALaLargeur(const QImage& image, int largeur) {
    // At the same width the picture is returned as it is, without resampling.
    if (image.width() == largeur) return image;
    return image.scaledToWidth(largeur, Qt::SmoothTransformation);
}

// The page procedures by the study's name.
using Procedure = void (*)(Page&);
Procedure procedureDe(const std::string& etude) {
    if (etude == "natal") return &EtudeNaissance;
    if (etude == "annee") return &NumeroCal::EtudeAnnee;
    if (etude == "mois") return &NumeroCal::EtudeMois;
    // Lambdas without captures convert to plain function pointers. lettres and paran share
    // EtudeLettres and differ only by its flag.
    if (etude == "lettres") return [](Page& p) { EtudeLettres(p, false); };
    if (etude == "paran") return [](Page& p) { EtudeLettres(p, true); };
    if (etude == "union") return &GraphiqueUnion;
    if (etude == "vie") return &LigneDeVie;
    // An unknown study name gives nullptr, which the caller refuses.
    return nullptr;
}

} // namespace

bool plageVie(const FicheTheme& theme, std::optional<int> de, std::optional<int> a, PlageVie& plage) {
    // Starts from the page's default span, which is returned unchanged when neither year is given.
    plage = PlageLigneDeVie(theme, {});
    if (!de && !a) return true;
    plage.Debut = de ? *de : theme.AnneeNaiss;
    // With --a alone the span starts at the birth year (birth 1980 and --a 2030 give 1980..2030).
    // With --de alone it ends AnsLigneDeVie years after the start.
    plage.Fin = a ? *a : plage.Debut + AnsLigneDeVie;
    // Tested before the order check, so a span wholly before birth gets the birth message.
    if (plage.Fin < theme.AnneeNaiss) {
        // The years before birth have nothing to show.
        std::fprintf(stderr,
                     "L'année de fin des prévisions ne peut être antérieure à la date de naissance (%d)\n",
                     int(theme.AnneeNaiss));
        return false;
    }
    if (plage.Fin < plage.Debut) {
        std::fputs(
            "L'année de fin des prévisions ne peut être antérieure à l'année de début des prévisions\n",
            stderr);
        return false;
    }
    // The count is inclusive: 2000 to 2000 is one year.
    if (plage.Fin - plage.Debut + 1 > AnneesMaxLigneDeVie) {
        std::fprintf(stderr, "La ligne de vie ne peut couvrir plus de %d années\n", AnneesMaxLigneDeVie);
        return false;
    }
    return true;
}

int commandePage(int argc, char** argv) {
    if (const auto aide = Aide(argc, argv, Usage)) return *aide;
    std::string etude, fichier, sortie, second, format;
    std::optional<int> anneeRef, moisRef, de, jusqua;
    bool portrait = false;
    int largeur = LargeurEcran;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Options that need a value match only when one follows. Otherwise the word falls through
        // to the positional branches, and the final checks refuse it.
        if (a == "-o" && i + 1 < argc) {
            sortie = argv[++i];
        } else if (a == "--largeur" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), largeur);
            // Trailing text is refused, and the width must lie between 100 and 20000.
            if (ec != std::errc() || p != v.data() + v.size() || largeur < 100 || largeur > 20000) {
                std::fprintf(stderr, "Largeur invalide : %s (de 100 à 20000 pixels)\n", argv[i]);
                return SortieEntree;
            }
        } else if (a == "--format" && i + 1 < argc) {
            format = argv[++i];
        } else if (a == "--second" && i + 1 < argc) {
            second = argv[++i];
        } else if ((a == "--annee" || a == "--mois") && i + 1 < argc) {
            // The value is consumed only once it has been accepted; a refusal has already printed
            // its reason.
            if (!ValeurDate(a, argv[i + 1], a == "--annee" ? anneeRef : moisRef)) return SortieEntree;
            ++i;
        } else if ((a == "--de" || a == "--a") && i + 1 < argc) {
            if (!ValeurDate(a, argv[i + 1], a == "--de" ? de : jusqua)) return SortieEntree;
            ++i;
        } else if (a == "--portrait") {
            portrait = true;
        } else if (etude.empty()) {
            etude = a;
        } else if (fichier.empty()) {
            fichier = a;
        } else {
            std::fputs(Usage, stderr);
            return SortieEntree;
        }
    }
    if (etude.empty() || fichier.empty() || sortie.empty()) {
        std::fputs(Usage, stderr);
        return SortieEntree;
    }
    const Procedure procedure = procedureDe(etude);
    if (!procedure) {
        std::fprintf(stderr,
                     "Étude inconnue : %s (disponibles : natal, annee, lettres, paran, union, mois, vie)\n",
                     etude.c_str());
        return SortieEntree;
    }
    if (etude != "vie" && (de || jusqua || portrait)) {
        std::fputs("--de, --a et --portrait ne servent qu'à la ligne de vie\n", stderr);
        return SortieEntree;
    }
    // A single comparison of two booleans covers both cases: union without --second, and --second
    // with any other study.
    if ((etude == "union") != !second.empty()) {
        std::fputs(etude == "union" ? "Le graphique union demande le second thème : --second FICHIER2.num\n"
                                    : "--second ne sert qu'au graphique union\n",
                   stderr);
        return SortieEntree;
    }
    // --format takes precedence over the extension, which is what lets "-o -" work, since "-" has
    // no extension.
    const std::string ext = format.empty() ? ExtensionSortie(sortie) : format;
    if (ext != "pdf" && ext != "png" && ext != "svg") {
        std::fprintf(stderr, "Format de sortie inconnu : %s (pdf, png ou svg ; --format avec -o -)\n",
                     (format.empty() ? sortie : format).c_str());
        return SortieEntree;
    }

    EtatAppli etat;
    if (!LitThemeValide(fichier, etat.ThemeCourant)) return SortieEntree;
    if (!second.empty() && !LitThemeValide(second, etat.ThemeSecond)) return SortieEntree;
    // When a second chart is given, the name checked is that chart's.
    if (NomComplet(0, second.empty() ? etat.ThemeCourant : etat.ThemeSecond).empty()) {
        std::fprintf(stderr, "Introduire un Nouveau nom ou Ouvrir un thème numérologique\n");
        return SortieEntree;
    }
    if (etude == "vie") {
        if (etat.ThemeCourant.Genre == GenreSociete) {
            std::fprintf(stderr, "%s\n", MessageLigneDeVieSociete);
            return SortieEntree;
        }
        if (!plageVie(etat.ThemeCourant, de, jusqua, etat.PlageVieChoisie)) return SortieEntree;
    }
    // The reference date and the year ranges as the entry window leaves them; the union year is the
    // second chart's reference year.
    for (FicheTheme* theme : {&etat.ThemeCourant, &etat.ThemeSecond}) {
        if (anneeRef) theme->AnneeRef = int16_t(*anneeRef);
        if (moisRef) theme->MoisRef = int16_t(*moisRef);
    }
    // Only the current chart's ranges are completed.
    CompletePlages(etat.ThemeCourant);

    // Created before any surface or page, and held until the function returns.
    const auto application = ApplicationSansEcran();

    plat::DialoguesSilencieux dialogues(
        [](const std::string& texte) { std::fprintf(stderr, "%s\n", texte.c_str()); });
    Reperes reperes;
    // Drawn in memory, then written by the tool's one writer.
    std::unique_ptr<Surface> surface;
    SurfaceImage* image = nullptr;
    SurfaceFichier* document = nullptr;
    if (ext == "pdf") {
        // 2 for the printed page and 1 for the screen page, following the split the usage text
        // makes between pdf and png or svg. The empty path keeps the document in memory.
        etat.Sortie = 2;
        // Landscape for the life line unless --portrait is given; the other studies are upright.
        auto s = std::make_unique<SurfacePdf>(std::string(), etude == "vie" && !portrait);
        document = s.get();
        surface = std::move(s);
    } else if (ext == "svg") {
        etat.Sortie = 1;
        auto s = std::make_unique<SurfaceSvg>(std::string(), largeur, hauteurPour(largeur, etude));
        document = s.get();
        surface = std::move(s);
    } else {
        etat.Sortie = 1;
        // A page lays out at the size of a screen: a smaller picture (a thumbnail) is that page scaled down.
        const int largeurDessin = std::max(largeur, LargeurEcran);
        auto s = std::make_unique<SurfaceImage>(largeurDessin, hauteurPour(largeurDessin, etude));
        image = s.get();
        surface = std::move(s);
    }

    Page page(etat, *surface, reperes, dialogues);
    procedure(page);
    // Ends the document before its bytes or picture are read.
    surface->EndDoc();
    QByteArray octets;
    if (document) {
        octets = document->contenu();
    } else if (image) {
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        // A failed encoding clears the bytes, so the empty-output check below catches it.
        if (!ImageALaLargeur(image->image(), largeur).save(&tampon, "PNG")) octets.clear();
    }
    // A drawing failure or empty output ends with SortieEchec, and nothing is written.
    if (surface->Echec() || octets.isEmpty()) {
        std::fprintf(stderr, "Écriture impossible : %s (la page n'a pas pu être dessinée)\n", sortie.c_str());
        return SortieEchec;
    }
    return EcritSortie(sortie, std::string_view(octets.constData(), std::size_t(octets.size())))
               ? SortieReussite
               : SortieEchec;
}

} // namespace num
