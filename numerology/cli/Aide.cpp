#include "cli/Commandes.h"

#include <cstdio>

namespace num {

namespace {

constexpr const char* TexteAide =
    "Usage : numerologie COMMANDE [ARGUMENTS]\n"
    "\n"
    "Commandes :\n"
    "  nombres FICHIER.num [--annee A] [--mois M]\n"
    "      Écrit en JSON tous les nombres du thème ; --annee et --mois choisissent l'année et le mois\n"
    "      des prévisions (par défaut ceux de la date de référence du thème).\n"
    "  page natal|annee|lettres|paran|union|mois FICHIER.num [--second FICHIER2.num]\n"
    "       -o SORTIE.pdf|png|svg [--format pdf|png|svg] [--largeur N] [--annee A] [--mois M]\n"
    "      Dessine une étude : pdf, la page imprimée (A4) ; png ou svg, la page de l'écran,\n"
    "      --largeur pixels de large (1280 par défaut, de 100 à 20000). --second donne le second\n"
    "      thème de l'union ou de l'association ; --annee et --mois, l'année et le mois étudiés ;\n"
    "      --format, le format quand le nom de la sortie ne le dit pas (obligatoire avec -o -).\n"
    "  texte FICHIER.num --etudes 0,1,… [--second FICHIER2.num] [--courte] [--dossier DIR]\n"
    "       -o SORTIE.rtf\n"
    "      Compose le texte d'interprétation des études choisies (numéros séparés par des virgules) ;\n"
    "      --courte prend les textes courts, --dossier le dossier des bases de textes.\n"
    "  section FICHIER CLE [--entete] [--fin]\n"
    "      Affiche une section d'un fichier de textes (Numero.Rtf, Lecons.RTF…), pour vérifier une\n"
    "      clé et ses codes de remplacement ; --entete ajoute l'en-tête du fichier, --fin la fin du\n"
    "      document.\n"
    "  help, --help, -h\n"
    "      Affiche cette aide.\n"
    "\n"
    "Sorties :\n"
    "  -o - écrit le document sur la sortie standard, pour chaque commande qui prend -o. Un fichier de\n"
    "  sortie est écrit en entier ou pas du tout : un fichier temporaire dans le même dossier, puis un\n"
    "  renommage qui remplace ce qui portait ce nom (fichier, lien ou tube) ; en cas d'échec, l'ancien\n"
    "  fichier reste intact.\n"
    "\n"
    "Codes de sortie :\n"
    "  0  réussite\n"
    "  1  section introuvable, ou sortie impossible à écrire\n"
    "  2  commande mal formée, fichier absent ou illisible (base de textes comprise), ou thème\n"
    "     numérologique non valide\n";

} // namespace

int commandeAide() {
    std::fputs(TexteAide, stdout);
    return std::fflush(stdout) == 0 ? SortieReussite : SortieEchec;
}

} // namespace num
