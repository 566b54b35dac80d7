#pragma once

// What the RTF reader reports, with fonts and colours already resolved. Qt-free.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace num {

struct CouleurRtf {
    bool definie = false; // false: the automatic colour
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const CouleurRtf&) const = default;
};

enum class FamillePolice { Inconnue, Roman, Swiss, Modern, Script, Decor, Tech };

struct FormatCaractere {
    std::string police; // empty: the reader's default font
    FamillePolice famille = FamillePolice::Inconnue;
    int demiPoints = 24; // font size in half points
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    int position = 0; // 0 normal, 1 superscript, -1 subscript
    CouleurRtf couleur;
    CouleurRtf surlignage; // \highlight, or \cb when no highlight
    bool operator==(const FormatCaractere&) const = default;
};

enum class Alignement { Gauche, Centre, Droite, Justifie };

struct FormatParagraphe {
    Alignement alignement = Alignement::Gauche;
    int retraitGauche = 0;           // twips
    int retraitDroit = 0;            // twips
    int retraitPremiere = 0;         // twips, first line, may be negative
    int espaceAvant = 0;             // twips
    int espaceApres = 0;             // twips
    int interligne = 0;              // \sl: 0 auto, > 0 at least, < 0 exactly (twips)
    bool interligneMultiple = false; // \slmult1: interligne is 240ths of a single line
    bool sautDePageAvant = false;
    bool avecSuivant = false;     // \keepn: on the same page as the next paragraph
    int niveauTitre = 0;          // \outlinelevel N gives N + 1: a heading of that level; 0 body text
    std::vector<int> tabulations; // \tx: tab stops, twips from the left edge of the text
    bool operator==(const FormatParagraphe&) const = default;
};

enum class FormatImage { Png, Jpeg };

struct ImageRtf {
    FormatImage format = FormatImage::Png;
    std::string donnees;  // the picture file's bytes
    int largeurTwips = 0; // shown size (goal size times scale), 0 when unknown
    int hauteurTwips = 0;
};

// Receives the document in reading order. Texts are UTF-8.
class SortieRtf {
public:
    virtual ~SortieRtf() = default;
    // A run of text in one format; "\t" for tabs, U+2028 for line breaks inside a paragraph.
    virtual void texte(std::string_view utf8, const FormatCaractere& format) = 0;
    // The paragraph that was being written ends here, with this format.
    virtual void finParagraphe(const FormatParagraphe& format) = 0;
    // End of a table cell and of a table row; rows are paragraphs of cells.
    virtual void finCellule() = 0;
    virtual void finLigneTableau(const FormatParagraphe& format) = 0;
    virtual void image(const ImageRtf& image, const FormatCaractere& format) = 0;
    // The document ends; the last paragraph has this format.
    virtual void finDocument(const FormatParagraphe& format) = 0;
};

} // namespace num
