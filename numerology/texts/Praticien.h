#pragma once

#include <QImage>
#include <string>
#include <string_view>
#include <vector>

namespace num {

// The practitioner's block of the client report's cover (UTF-8). Kept per user in a small text file of
// "key=value" lines, with the logo, when one is chosen, beside it.
struct Praticien {
    std::string nom, adresse, telephone, courriel, site;
    // A short line under the block ("Numérologue conseil depuis 2004").
    std::string signature{};
    // The logo's file beside the practitioner's file: "Logo.png", "Logo.svg" or nothing.
    std::string logo{};

    // A value longer than this is cut: the block stays a few lines of the cover.
    static constexpr int LigneMax = 200;
    // Of the file, only the beginning is read: anything larger is not this file.
    static constexpr long long TailleMax = 64 * 1024;
    static constexpr long long TailleLogoMax = 2 * 1024 * 1024;

    bool vide() const {
        return nom.empty() && adresse.empty() && telephone.empty() && courriel.empty() && site.empty() &&
               signature.empty() && logo.empty();
    }
    bool operator==(const Praticien&) const = default;

    // The file in the user's own data folder ($XDG_DATA_HOME/numerologie/Praticien.txt).
    static std::string Chemin();
    // An absent file gives an empty block quietly. A file that cannot be read (a folder, a FIFO, no
    // permission) gives an empty block and a French warning; one larger than TailleMax is read up to it,
    // a value longer than LigneMax is cut, each with a warning.
    static Praticien Lit(const std::string& chemin, std::vector<std::string>& avertissements);
    static Praticien Lit(const std::string& chemin);
    // The same from the file's content; unknown keys and lines without "=" are skipped. coupe tells
    // whether a value was cut.
    static Praticien LitTexte(std::string_view texte, bool* coupe = nullptr);
    // The file's content: one line per field, each value on one line.
    std::string Texte() const;
    // Written whole or not at all, in a folder of the user's own; false when the file could not be
    // written (the old one is kept).
    bool Ecrit(const std::string& chemin) const;

    // Checks a logo the user chose: a regular file of at most TailleLogoMax that really is a PNG or an SVG
    // picture. Its bytes and its kind ("png" or "svg"), or false with the reason in French.
    static bool LitLogo(const std::string& source, std::string& octets, std::string& genre,
                        std::string& erreur);
    // Copies a checked logo beside the practitioner's file (chemin) and names it in logo; false with the
    // reason in French (nothing changed then).
    bool EnregistreLogo(const std::string& chemin, const std::string& source, std::string& erreur);
    // The logo as a picture, its longest side about cote pixels; null when there is none or it is no
    // longer a readable picture.
    QImage ImageLogo(const std::string& chemin, int cote = 600) const;
    // The picture of a checked logo's bytes.
    static QImage ImageDe(const std::string& octets, const std::string& genre, int cote);
};

} // namespace num
