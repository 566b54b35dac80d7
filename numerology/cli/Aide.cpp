/*
 * Implements the help and version commands. Each writes a fixed text to standard output through
 * EcritSortie and turns the success of that write into the command's exit status. The help text is
 * one string literal, joined from adjacent literals at compile time, so nothing in this file
 * formats or assembles it when it runs.
 */
#include "cli/Commandes.h"

#include <cstdio>

namespace num {

namespace {

// French help text for the user, covering every command and its options, the "-o -" convention for
// standard output, the all-or-nothing writing of output files and the exit codes. It is prose
// only: nothing in this file ties its option names or code numbers to the command parsers or to
// SortieReussite and SortieEchec. A change to a command's arguments or exit status therefore has
// to be mirrored in this text by hand.
constexpr const char* TexteAide =
    "Usage : numerologie COMMANDE [ARGUMENTS]\n"
    "\n"
    "Commandes :\n"
    "  nombres FICHIER.num [--annee A] [--mois M]\n"
    "      Écrit en JSON tous les nombres du thème ; --annee et --mois choisissent l'année et le mois\n"
    "      des prévisions (par défaut ceux de la date de référence du thème).\n"
    "  noms --naissance JJ/MM/AAAA \"NOM Prénom1 Prénom2\" [\"NOM2 Prénom\"…]\n"
    "       [--societe] [--dossier DIR]\n"
    "      Compare jusqu'à huit variantes d'un nom pour une même date de naissance et écrit leurs\n"
    "      nombres en JSON (mêmes clés que « nombres »), leurs accords avec le Chemin de Vie et leur\n"
    "      texte court. Le premier mot est le nom de famille (ou ce qui précède une virgule :\n"
    "      \"de la Tour, Jean\") ; --societe : chaque argument est une raison sociale.\n"
    "  page natal|annee|lettres|paran|union|mois|vie FICHIER.num [--second FICHIER2.num]\n"
    "       -o SORTIE.pdf|png|svg [--format pdf|png|svg] [--largeur N] [--annee A] [--mois M]\n"
    "       [--de A --a B] [--portrait]\n"
    "      Dessine une étude : pdf, la page imprimée (A4) ; png ou svg, la page de l'écran,\n"
    "      --largeur pixels de large (1280 par défaut, de 100 à 20000). --second donne le second\n"
    "      thème de l'union ou de l'association ; --annee et --mois, l'année et le mois étudiés.\n"
    "      vie : la ligne de vie, de la naissance à 90 ans ou de l'année --de à l'année --a (121 ans\n"
    "      au plus), imprimée en largeur ou, avec --portrait, en hauteur ; --format, le format\n"
    "      quand le nom de la sortie ne le dit pas (obligatoire avec -o -).\n"
    "  texte FICHIER.num --etudes 0,1,… [--second FICHIER2.num] [--courte] [--dossier DIR]\n"
    "       -o SORTIE.rtf\n"
    "      Compose le texte d'interprétation des études choisies (numéros séparés par des virgules) ;\n"
    "      --courte prend les textes courts, --dossier le dossier des bases de textes.\n"
    "  rapport FICHIER.num --etudes 0,1,… [--second FICHIER2.num] [--courte] [--annee A] [--mois M]\n"
    "       [--de A --a B] [--dossier DIR] -o SORTIE.pdf|odt [--format pdf|odt]\n"
    "      Compose le rapport client des études choisies : couverture, sommaire, page du thème,\n"
    "      ligne de vie de chaque personne, l'essentiel, l'interprétation, les douze mois (prévisions)\n"
    "      ou les deux thèmes (entente) ; en PDF (A4) ou en OpenDocument (odt) pour un traitement de\n"
    "      texte. --de et --a : les années de la ligne de vie du thème, comme pour « page vie » ;\n"
    "      --format, le format quand le nom de la sortie ne le dit pas (obligatoire avec -o -).\n"
    "  section FICHIER CLE [--entete] [--fin]\n"
    "      Affiche une section d'un fichier de textes (Numero.Rtf, Lecons.RTF…), pour vérifier une\n"
    "      clé et ses codes de remplacement ; --entete ajoute l'en-tête du fichier, --fin la fin du\n"
    "      document.\n"
    "  liste DOSSIER... [--json] [--filtre TEXTE]\n"
    "      Liste les thèmes des dossiers : nom, genre, naissance, âge, Chemin de Vie, Expression,\n"
    "      Intime, Année Personnelle de l'année en cours, dossier et date de modification ; les\n"
    "      fichiers qui ne sont pas des thèmes valides suivent, avec la raison. --filtre garde les\n"
    "      thèmes dont le nom contient chaque mot (accents ignorés) et qui vérifient chaque terme\n"
    "      cv:7, exp:11, int:5, ap:1, age:30-40, jour:14, mois:3, annee:1985, genre:societe.\n"
    "  vignette FICHIER.num -o SORTIE.png [--taille N]\n"
    "      Dessine la vignette du thème pour le gestionnaire de fichiers : le nom et le Chemin de Vie,\n"
    "      avec l'Expression et l'Intime à partir de 192 pixels ; N pixels de côté (256 par défaut).\n"
    "  help, --help, -h\n"
    "      Affiche cette aide.\n"
    "  --version\n"
    "      Affiche la version de l'outil.\n"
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
    "  2  commande mal formée, fichier ou dossier absent ou illisible (base de textes comprise), ou\n"
    "     thème numérologique non valide\n";

} // namespace

// Returns SortieReussite only when EcritSortie reports that the whole text was written, and
// SortieEchec otherwise.
int commandeAide() {
    return EcritSortie(SortieStandard, TexteAide) ? SortieReussite : SortieEchec;
}

// NUM_VERSION is pasted between two literals, so it must expand to a string literal. The line
// printed is "numerologie ", the version and a newline.
int commandeVersion() {
    return EcritSortie(SortieStandard, "numerologie " NUM_VERSION "\n") ? SortieReussite : SortieEchec;
}

} // namespace num
