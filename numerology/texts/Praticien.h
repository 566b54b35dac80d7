#pragma once

#include <string>
#include <string_view>

namespace num {

// The practitioner's block of the client report's cover (UTF-8). Kept per user in a small text file of
// "key=value" lines.
struct Praticien {
    std::string nom, adresse, telephone, courriel, site;

    bool vide() const {
        return nom.empty() && adresse.empty() && telephone.empty() && courriel.empty() && site.empty();
    }
    bool operator==(const Praticien&) const = default;

    // The file in the user's own data folder ($XDG_DATA_HOME/numerologie/Praticien.txt).
    static std::string Chemin();
    // An absent, unreadable or garbled file gives an empty block: nothing is printed then.
    static Praticien Lit(const std::string& chemin);
    // The same from the file's content; unknown keys and lines without "=" are skipped.
    static Praticien LitTexte(std::string_view texte);
    // The file's content: one line per field, each value on one line.
    std::string Texte() const;
    // Written whole or not at all, in a folder of the user's own; false when the file could not be
    // written (the old one is kept).
    bool Ecrit(const std::string& chemin) const;
};

} // namespace num
