/*
 * Runs the vignette command: it draws a square PNG thumbnail of a chart, with its name and three
 * numbers, into memory, then writes it with EcritSortie. The chart is checked by LitThemeValide
 * before LitFicheBibliotheque reads it again to compute the numbers. That second read is given a
 * fixed date, which only feeds the age and personal year, and those are not copied into the
 * thumbnail.
 */
#include "calc/Cp1252.h"
#include "calc/NomComplet.h"
#include "cli/Commandes.h"
#include "files/Bibliotheque.h"
#include "pages/Vignette.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace num {

namespace {

constexpr const char* Usage = "Usage : numerologie vignette FICHIER.num -o SORTIE.png [--taille N]\n"
                              "  la vignette d'un thème pour le gestionnaire de fichiers : N pixels de côté\n"
                              "  (256 par défaut, de 16 à 1024)\n";

} // namespace

int commandeVignette(int argc, char** argv) {
    std::string fichier, sortie;
    int taille = 256;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Help is recognised anywhere among the arguments. It goes to the standard output and ends
        // with success.
        if (a == "--aide" || a == "-h" || a == "--help") {
            std::fputs(Usage, stdout);
            return SortieReussite;
        }
        // --largeur is accepted as another name for --taille.
        if ((a == "-o" || a == "--taille" || a == "--largeur") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "-o") {
                sortie = v;
                continue;
            }
            char* fin = nullptr;
            const long n = std::strtol(v.c_str(), &fin, 10);
            // An empty value, trailing characters such as "64px", and sizes outside 16 to 1024,
            // such as 8 or 2048, are all refused.
            if (v.empty() || *fin || n < 16 || n > 1024) {
                std::fprintf(stderr, "Taille non valide : %s (de 16 à 1024 pixels)\n", v.c_str());
                return SortieEntree;
            }
            taille = static_cast<int>(n);
        } else if (fichier.empty() && !a.starts_with("-")) {
            fichier = a;
        } else {
            std::fputs(Usage, stderr);
            return SortieEntree;
        }
    }
    if (fichier.empty() || sortie.empty()) {
        std::fputs(Usage, stderr);
        return SortieEntree;
    }
    FicheTheme theme;
    if (!LitThemeValide(fichier, theme)) return SortieEntree;
    const FicheBibliotheque fiche = LitFicheBibliotheque(fichier, DateCalc{1, 1, 2000});
    ContenuVignette c;
    c.nom = cp1252VersUtf8(NomRogne(theme.Noms[0]));
    // A company has no first name line, so only its name is shown.
    if (theme.Genre != GenreSociete) c.prenom = cp1252VersUtf8(NomRogne(theme.Noms[1]));
    c.cv = fiche.cv;
    c.expression = fiche.expression;
    c.intime = fiche.intime;

    const auto application = ApplicationSansEcran();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    // An empty buffer is treated as a drawing failure, even when save reported success.
    if (!DessineVignette(c, taille).save(&tampon, "PNG") || octets.isEmpty()) {
        std::fprintf(stderr, "Écriture impossible : %s (la vignette n'a pas pu être dessinée)\n", sortie.c_str());
        return SortieEchec;
    }
    return EcritSortie(sortie, std::string_view(octets.constData(), std::size_t(octets.size()))) ? SortieReussite
                                                                                               : SortieEchec;
}

} // namespace num
