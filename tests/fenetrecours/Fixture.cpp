/*
 * Writes a small throwaway course for the window tests: a presentation, three RTF files cut into
 * sections by markers, a file of definitions for the underlined words, and, optionally, PNG
 * pictures for some fiches. Each sectioned file runs from _DEBUT to _FIN, with one marker line per
 * section: "_LECON nn", "_FICHE nn-f", "_QUESTION nn" and "_REPONSE nn". Every line ends in CRLF,
 * and the binary writes keep those bytes unchanged.
 */
#include "Fixture.h"

#include "texts/ReglesCours.h"

#include "tests/support/TempHome.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace numtest {

// Truncates any existing file. An empty `texte` leaves an empty file, which the damaged-file test
// relies on.
void ecritFichier(const std::string& chemin, const std::string& texte) {
    std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
    out << texte;
}

// Reads the whole file as raw bytes. A missing file yields an empty string.
std::string litFichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// RTF header with a font table, then the _DEBUT marker. Pied closes the sections with _FIN and
// ends the RTF group.
const std::string Entete =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\r\n"
    "\\pard\\plain\\f0\\fs24 _DEBUT\r\n";
const std::string Pied = "_FIN\r\n}\r\n";

} // namespace

std::string creeCoursFictif(bool images) {
    const std::string d = makeTempDir("cours");
    ecritFichier(d + "Intro.RTF",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Pr\\'e9sentation du cours\\par Suite\\par}\r\n");

    std::string lecons = Entete;
    std::string fiches = Entete;
    std::string exercices = Entete;
    for (int n = 1; n <= num::NombreLecons; ++n) {
        // A two-digit number, as in the expected keys: 3 gives "03" and "LECON 03".
        const std::string nn = num::DeuxChiffres(n);
        const std::string s = std::to_string(n);
        lecons += "_LECON " + nn + "\r\n";
        // Lesson 2 starts its text on an underlined word at offset 0, while the others open on
        // "\\pard\\plain Titre n".
        if (n == 2) {
            // An underlined word at the very first character of the text.
            lecons += "{\\ul vibration} du titre " + s + "\\par\r\n";
        } else {
            // A body that opens on "\\pard", as word processors write it.
            lecons += "\\pard\\plain Titre " + s + "\\par\r\n";
        }
        // This line and the next give each lesson three "leçon" and two underlined words, which
        // the search and definition tests count on.
        lecons += "Le {\\ul nombre} de la le\\'e7on " + s + " et la {\\ul vibration}.\\par\r\n";
        lecons += "Une le\\'e7on, puis une autre le\\'e7on.\\par\r\n";
        for (int f = 1; f <= 3; ++f)
            fiches += "_FICHE " + nn + "-" + std::to_string(f) + "\r\nFiche " + s + "-" + std::to_string(f) +
                      "\\par\r\n";
        exercices += "_QUESTION " + nn + "\r\nQuestion " + s + "\\par\r\n";
        exercices += "_REPONSE " + nn + "\r\nR\\'e9ponse " + s + "\\par\r\n";
    }
    ecritFichier(d + "Lecons.RTF", lecons + Pied);
    ecritFichier(d + "Fiches.RTF", fiches + Pied);
    ecritFichier(d + "Exercices.RTF", exercices + Pied);
    // Each entry is a "_" line with the word, then its definition lines until the next "_" line.
    // The two lines for "nombre" are joined by " / " in the tooltip.
    ecritFichier(d + "MotsSoulignes.Txt", "_nombre\r\nD\xE9"
                                          "finition du nombre.\r\nSeconde ligne.\r\n"
                                          "_vibration\r\nOnde du nom.\r\n_FIN\r\n");
    // 10 to 12 and 13 to 15 are the fiches of lessons 4 and 5, and 20 is lesson 7 fiche 2.
    if (images) {
        std::filesystem::create_directory(d + "Fiches");
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        for (int n : {10, 11, 12, 13, 14, 15, 20})
            image.save(QString::fromStdString(d + "Fiches/" + "FICHE " + num::DeuxChiffres(n) + ".png"));
    }
    return d;
}

} // namespace numtest
