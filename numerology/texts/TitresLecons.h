#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace num {

class LecteurSections;

// The cache of the lesson titles ("TitresLecons.Txt"): the lessons file's date and time on its first
// line, then one title per lesson. It spares the course window from cutting the 17 lessons out of the
// lessons file at every opening. Lines are cp1252 with CR LF.
class TitresLecons {
public:
    explicit TitresLecons(std::filesystem::path cache) : m_cache(std::move(cache)) {}

    // The lessons file the titles come from: the scrambled "Lecons.Ryy" when it exists, else "Lecons.Rtf".
    static std::filesystem::path FichierLecons(const std::filesystem::path& dossierAppli);

    // A file's last change as the cache's first line holds it ("dd/MM/yyyy hh:mm:ss", local time); empty
    // when the file cannot be read.
    static std::string DateFichier(const std::filesystem::path& fichier);

    // True when the cache is missing or was made from another version of the lessons file.
    bool APerime(const std::filesystem::path& lecons) const;

    // Cuts each lesson out of `lecons`, keeps the first line of its text, and writes the cache.
    // `avance` is told the fraction done after each lesson. Returns the titles (UTF-8).
    std::vector<std::string> Reconstruit(const std::filesystem::path& lecons, LecteurSections& lecteur,
                                         const std::function<void(double)>& avance = {});

    // The titles of the cache (UTF-8), the date line skipped; fewer than 17 when the cache is short.
    std::vector<std::string> Lit() const;

    // The first line of an RTF section's text, empty when the text has a single line.
    static std::string PremiereLigne(const std::string& rtf);

    const std::filesystem::path& chemin() const { return m_cache; }

private:
    std::filesystem::path m_cache;
};

} // namespace num
