/*
 * Reads the course's marked-up source files into sections of typed paragraphs. Each file is
 * scanned line by line with four pieces of state: the current section, the paragraph still taking
 * continuation lines, whether the previous line asked for a forced break, and whether a short-mode
 * cut is in force. "@@ KEY" opens a section, except in whole-document mode, where a single unnamed
 * section takes every file. Prefixes choose the paragraph kind ("#", "##", "-", ">", "---"), and
 * plain lines join the open paragraph until a blank line.
 */
#include "Sources.h"

#include <set>

namespace genrtf {

namespace {

// Also drops "\r", so CR LF input trims cleanly.
std::string sansBlancsFinaux(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

std::string sansBlancsInitiaux(const std::string& s) {
    const auto p = s.find_first_not_of(" \t");
    return p == std::string::npos ? std::string() : s.substr(p);
}

bool commencePar(const std::string& s, const std::string& debut) {
    return s.rfind(debut, 0) == 0;
}

} // namespace

// Keys are unique across all the files, since vues is shared. In whole-document mode the only
// section has an empty key and takes the place of the first file's first line.
std::vector<Section> lireSources(const std::vector<FichierSource>& fichiers, Decoupage decoupage,
                                 bool court) {
    std::vector<Section> sections;
    std::set<std::string> vues;
    if (decoupage == Decoupage::DocumentEntier)
        sections.push_back(Section{"", {}, fichiers.empty() ? std::string() : fichiers.front().nom + ":1"});

    for (const auto& f : fichiers) {
        // In keyed mode each file starts with no section, so text before its first "@@" is
        // ignored.
        Section* courante = decoupage == Decoupage::DocumentEntier ? &sections.back() : nullptr;
        Paragraphe* ouvert = nullptr; // paragraph still taking lines
        bool sautForce = false;       // the previous line ended with " \"
        bool coupe = false;           // past "~~" in the short mode
        // Skips a UTF-8 byte-order mark so that it does not end up in the first line.
        std::size_t debut = f.contenu.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0; // an editor's byte-order mark
        int numero = 0;
        // The "<=" admits one last empty line after a final newline; it counts as a blank line.
        while (debut <= f.contenu.size()) {
            auto fin = f.contenu.find('\n', debut);
            if (fin == std::string::npos) fin = f.contenu.size();
            std::string ligne = f.contenu.substr(debut, fin - debut);
            debut = fin + 1;
            ++numero;
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            const std::string lieu = f.nom + ":" + std::to_string(numero);

            // "@@" is tested before the comment and cut checks, so a new section also ends a
            // short-mode cut.
            if (commencePar(ligne, "@@")) {
                if (decoupage == Decoupage::DocumentEntier)
                    throw ErreurSource(lieu, "pas de section dans un document entier");
                std::string cle = sansBlancsFinaux(sansBlancsInitiaux(ligne.substr(2)));
                if (cle.empty()) throw ErreurSource(lieu, "section sans clé");
                // The duplicate check uses the trimmed key, so "@@ A" and "@@  A " clash.
                if (!vues.insert(cle).second) throw ErreurSource(lieu, "clé en double : " + cle);
                sections.push_back(Section{cle, {}, lieu});
                courante = &sections.back();
                ouvert = nullptr;
                sautForce = false;
                coupe = false;
                continue;
            }
            // Only lines that begin with "//" in the first column are comments; an indented "//"
            // is text.
            if (courante == nullptr || commencePar(ligne, "//")) continue;
            if (coupe) continue;
            std::string texte = sansBlancsFinaux(ligne);
            if (texte == "~~") {
                // Outside short mode, "~~" only ends the paragraph; in short mode everything up to
                // the next "@@" is dropped.
                coupe = court;
                ouvert = nullptr;
                sautForce = false;
                continue;
            }
            if (texte.empty()) {
                ouvert = nullptr;
                sautForce = false;
                continue;
            }
            bool saut = false;
            // A trailing " \" joins the next line with "\n" instead of a space, so "a \" followed
            // by "b" gives "a\nb".
            if (texte.size() >= 2 && texte.compare(texte.size() - 2, 2, " \\") == 0) {
                saut = true;
                texte = sansBlancsFinaux(texte.substr(0, texte.size() - 2));
            }
            texte = sansBlancsInitiaux(texte);

            // Every new paragraph becomes the open one; callers reset ouvert when a kind takes no
            // continuation.
            auto nouveau = [&](Paragraphe::Genre genre, std::string contenu) {
                courante->paragraphes.push_back(Paragraphe{genre, std::move(contenu), lieu});
                ouvert = &courante->paragraphes.back();
            };
            using G = Paragraphe::Genre;
            if (texte == "---") {
                nouveau(G::Filet, "");
                ouvert = nullptr;
            } else if (commencePar(texte, "## ") || commencePar(texte, "# ")) {
                // a title is one line, unless it ends with a forced break
                const bool second = commencePar(texte, "## ");
                // "## " is tested inside the branch because "# " would not match it; the prefix is
                // removed and the text trimmed.
                nouveau(second ? G::Intertitre : G::Titre, sansBlancsInitiaux(texte.substr(second ? 3 : 2)));
                if (!saut) ouvert = nullptr;
            } else if (commencePar(texte, "- ")) {
                // Plain lines that follow join this bullet; a new "- " starts the next bullet.
                nouveau(G::Puce, sansBlancsInitiaux(texte.substr(2)));
            } else if (commencePar(texte, "> ") || texte == ">") {
                const std::string contenu = sansBlancsInitiaux(texte.substr(1));
                // "> a" then "> b" gives one example, "a b"; a plain line after an example also
                // joins it through the branch below.
                if (ouvert != nullptr && ouvert->genre == G::Exemple)
                    ouvert->texte += (sautForce ? "\n" : " ") + contenu;
                else
                    nouveau(G::Exemple, contenu);
            } else if (ouvert != nullptr) {
                ouvert->texte += (sautForce ? "\n" : " ") + texte;
            } else {
                nouveau(G::Normal, texte);
            }
            sautForce = saut; // a " \" before a blank line breaks nothing
            if (fin == f.contenu.size()) break;
        }
    }
    // Only keyed mode can reach this, when no file held an "@@" line.
    if (sections.empty())
        throw ErreurSource(fichiers.empty() ? std::string("genrtf") : fichiers.front().nom,
                           "aucune section « @@ »");
    return sections;
}

} // namespace genrtf
