/*
 * Renders the parsed sections into RTF or into plain cp1252 text. Each paragraph's kind picks a
 * fixed RTF prefix that matches the stylesheet in enteteRtf, and its text goes through a fresh
 * Ecrivain, which expands the inline markup (bold, italic, underline, escapes, "|" codes, French
 * spacing) and keeps a stack of open tags. baseRtf frames the sections with "_DEBUT", one "_KEY"
 * line per section and "_FIN"; baseTexte writes only "_KEY" lines. Every fault is thrown as
 * ErreurSource carrying the source place of the section or paragraph.
 */
#include "Rendu.h"

#include "Cp1252.h"

#include <cstdio>

namespace genrtf {

namespace {

// Written as "\~" in RTF and as byte 0xA0 in text.
constexpr char32_t kInsecable = 0xA0;

// Accepts the two characters after "|": two digits from 01 to 69, or one of six letter pairs;
// "|07" and "|T1" pass, while "|00" and "|70" are refused.
bool estCodeValide(char32_t a, char32_t b) {
    if (a >= '0' && a <= '9' && b >= '0' && b <= '9') {
        const int n = static_cast<int>(a - '0') * 10 + static_cast<int>(b - '0');
        return n >= 1 && n <= 69;
    }
    static const char* const lettres[] = {"LE", "AA", "T1", "T2", "NE", "JJ"};
    for (const char* l : lettres)
        if (a == static_cast<char32_t>(l[0]) && b == static_cast<char32_t>(l[1])) return true;
    return false;
}

// A space before one of these, or before 0xBB, is made non-breaking by ecrire.
bool estPonctuationHaute(char32_t c) {
    return c == ':' || c == ';' || c == '?' || c == '!' || c == 0xBB;
}

// Writes the inline markup of one paragraph, for RTF or for plain text.
class Ecrivain {
public:
    // m_lieu is the source place given in every error this writer throws.
    Ecrivain(bool rtf, const std::string& lieu) : m_rtf(rtf), m_lieu(lieu) {}

    // A single pass over the code points, in which every visible character goes through caractere
    // and every tag through basculer. m_sortie and m_ouverts only grow, so each instance serves
    // one paragraph, as the callers do.
    std::string ecrire(const std::string& utf8) {
        std::vector<char32_t> t;
        try {
            t = decodeUtf8(utf8);
        } catch (const std::exception& e) {
            throw ErreurSource(m_lieu, e.what());
        }
        for (std::size_t i = 0; i < t.size(); ++i) {
            const char32_t c = t[i];
            const char32_t suivant = i + 1 < t.size() ? t[i + 1] : 0;
            // Only these four characters can be escaped; before any other character the backslash
            // stays and is written as a character.
            if (c == '\\' && (suivant == '*' || suivant == '_' || suivant == '\\' || suivant == '|')) {
                caractere(suivant);
                ++i;
            } else if (c == '*' && suivant == '*' && i + 2 < t.size() && t[i + 2] == '*') {
                // "***" closes the innermost first, or opens bold then italic
                const bool italiqueDedans = !m_ouverts.empty() && m_ouverts.back() == 'i';
                // "**a *b***" ends with the stack [b, i], so "***" closes i and then b; on an
                // empty stack it opens b and then i.
                basculer(italiqueDedans ? 'i' : 'b');
                basculer(italiqueDedans ? 'b' : 'i');
                i += 2;
            } else if (c == '*' && suivant == '*') {
                basculer('b');
                ++i;
            } else if (c == '*') {
                basculer('i');
            } else if (c == '_' && suivant == '_') {
                basculer('u');
                ++i;
            } else if (c == '|') {
                // A code cut short by the end of the text reads as 0, which estCodeValide refuses.
                const char32_t b = i + 2 < t.size() ? t[i + 2] : 0;
                if (!estCodeValide(suivant, b))
                    throw ErreurSource(m_lieu, "« | » sans code de remplacement valide");
                // The code is copied as raw ASCII bytes, bypassing caractere, so it is neither
                // escaped nor mapped.
                m_sortie += '|';
                m_sortie += static_cast<char>(suivant);
                m_sortie += static_cast<char>(b);
                i += 2;
            } else if (c == ' ' && estPonctuationHaute(suivant)) {
                // The space itself is replaced; the punctuation is written on the next step.
                caractere(kInsecable);
            } else if (c == 0xAB && suivant == ' ') {
                // After « the following space is consumed and replaced by a non-breaking one.
                caractere(c);
                caractere(kInsecable);
                ++i;
            } else if (c == 0x202F) {
                caractere(kInsecable);
            } else if (c == '\n') {
                // A "\n" here comes from a forced break that lireSources put inside the paragraph.
                m_sortie += m_rtf ? "\\line " : "\r\n";
            } else {
                caractere(c);
            }
        }
        if (!m_ouverts.empty())
            throw ErreurSource(m_lieu,
                               std::string("mise en forme non fermée : ") + nomBalise(m_ouverts.back()));
        return m_sortie;
    }

private:
    static const char* nomBalise(char b) { return b == 'b' ? "**" : b == 'i' ? "*" : "__"; }

    // A tag closes only when it is the innermost one; if it is open deeper it crosses, so "**a
    // *b** c*" throws at the second "**".
    void basculer(char balise) {
        if (!m_ouverts.empty() && m_ouverts.back() == balise) {
            m_ouverts.pop_back();
            if (m_rtf) m_sortie += '}';
            return;
        }
        for (char o : m_ouverts)
            if (o == balise)
                throw ErreurSource(m_lieu, std::string("mises en forme croisées : ") + nomBalise(balise));
        m_ouverts.push_back(balise);
        if (m_rtf) m_sortie += balise == 'b' ? "{\\b " : balise == 'i' ? "{\\i " : "{\\ul ";
    }

    void caractere(char32_t c) {
        if (c == kInsecable) {
            m_sortie += m_rtf ? "\\~" : "\xA0";
            return;
        }
        if (c == '\t') {
            m_sortie += m_rtf ? "\\tab " : "\t";
            return;
        }
        if (c < 0x20 || c == 0x7F) throw ErreurSource(m_lieu, "caractère de contrôle dans le texte");
        if (!m_rtf) {
            if (c == '_') throw ErreurSource(m_lieu, "« _ » isolé : il couperait la section");
            const int b = versCp1252(c);
            if (b < 0) throw ErreurSource(m_lieu, "caractère hors de la page de code 1252");
            m_sortie += static_cast<char>(b);
            return;
        }
        if (c == '\\' || c == '{' || c == '}') {
            m_sortie += '\\';
            m_sortie += static_cast<char>(c);
            return;
        }
        if (c == '_') { // a bare "_" would be read as a section marker
            m_sortie += "\\'5f";
            return;
        }
        const int b = versCp1252(c);
        char tampon[16];
        if (b >= 0x80) {
            std::snprintf(tampon, sizeof tampon, "\\'%02x", static_cast<unsigned>(b));
            m_sortie += tampon;
        } else if (b >= 0) {
            m_sortie += static_cast<char>(b);
        } else {
            const long n = c > 0xFFFF ? 0x3F : static_cast<long>(c);
            std::snprintf(tampon, sizeof tampon, "\\u%ld?", n > 32767 ? n - 65536 : n);
            m_sortie += tampon;
        }
    }

    bool m_rtf;
    std::string m_lieu;
    std::string m_sortie;
    // Open tags 'b', 'i' or 'u', innermost last.
    std::vector<char> m_ouverts;
};

// The \sN numbers and the attributes must agree with the stylesheet in enteteRtf; the bullet style
// also writes its \'95 bullet and the tab.
const char* debutParagraphe(Paragraphe::Genre g) {
    using G = Paragraphe::Genre;
    switch (g) {
    case G::Titre:
        return "\\pard\\plain\\s1\\keepn\\sb360\\sa160\\qc\\outlinelevel0\\b\\f1\\fs32\\cf2 ";
    case G::Intertitre:
        return "\\pard\\plain\\s2\\keepn\\sb240\\sa80\\outlinelevel1\\b\\f1\\fs25\\cf2 ";
    case G::Exemple:
        return "\\pard\\plain\\s3\\li567\\ri284\\sa120\\i\\f0\\fs22\\cf3 ";
    case G::Puce:
        return "\\pard\\plain\\s4\\fi-284\\li568\\tx568\\sa60\\f0\\fs22 \\'95\\tab ";
    case G::Filet:
        return "\\pard\\plain\\s0\\qc\\sb240\\sa240\\f0\\fs22\\cf4 ";
    case G::Normal:
        break;
    }
    return "\\pard\\plain\\s0\\sa120\\qj\\f0\\fs22 ";
}

// Every output line ends in CR LF.
void ajouterLigne(std::string& sortie, const std::string& ligne) {
    sortie += ligne;
    sortie += "\r\n";
}

} // namespace

std::vector<std::string> enteteRtf() {
    return {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036",
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}",
        "{\\colortbl ;\\red0\\green0\\blue0;\\red28\\green58\\blue110;\\red120\\green62\\blue24;"
        "\\red128\\green128\\blue128;}",
        "{\\stylesheet{\\s0\\sa120\\qj\\f0\\fs22 Normal;}"
        "{\\s1\\keepn\\sb360\\sa160\\qc\\outlinelevel0\\b\\f1\\fs32\\cf2\\sbasedon0\\snext0 heading 1;}"
        "{\\s2\\keepn\\sb240\\sa80\\outlinelevel1\\b\\f1\\fs25\\cf2\\sbasedon0\\snext0 heading 2;}"
        "{\\s3\\li567\\ri284\\sa120\\i\\f0\\fs22\\cf3\\sbasedon0\\snext0 Exemple;}"
        "{\\s4\\fi-284\\li568\\tx568\\sa60\\f0\\fs22\\sbasedon0\\snext4 Liste;}}",
        "\\paperw11906\\paperh16838\\margl1418\\margr1134\\margt1418\\margb1418\\viewkind4\\uc1",
        "\\pard\\plain\\s0\\sa120\\qj\\f0\\fs22 ",
    };
}

// Builds the whole paragraph on one line: prefix, body, then "\par".
std::string paragrapheRtf(const Paragraphe& p) {
    std::string ligne = debutParagraphe(p.genre);
    // word processors stretch a justified line that ends with a forced break
    if (p.genre == Paragraphe::Genre::Normal && p.texte.find('\n') != std::string::npos)
        ligne.replace(ligne.find("\\qj"), 3, "\\ql");
    if (p.genre == Paragraphe::Genre::Filet)
        ligne += "\\'97\\'97\\'97\\~\\~\\'a7\\~\\~\\'97\\'97\\'97";
    else
        ligne += Ecrivain(true, p.lieu).ecrire(p.texte);
    ligne += "\\par";
    return ligne;
}

// Splits the rendered text on the CR LF pairs that ecrire wrote for forced breaks; "a\r\nb" gives
// "a" and "b", and there is always at least one line. The bullet's "- " goes only on the first
// line.
std::vector<std::string> paragrapheTexte(const Paragraphe& p) {
    std::string texte;
    if (p.genre == Paragraphe::Genre::Filet)
        texte = "---";
    else
        texte = (p.genre == Paragraphe::Genre::Puce ? "- " : "") + Ecrivain(false, p.lieu).ecrire(p.texte);
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    for (;;) {
        const auto fin = texte.find("\r\n", debut);
        lignes.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos) break;
        debut = fin + 2;
    }
    return lignes;
}

namespace {

// A key has at most 11 characters drawn from capitals, digits, space and / = . - +; "T1/A" passes,
// while "abc" and "É" are refused.
void verifierCleRtf(const Section& s) {
    if (s.cle.size() > 11) throw ErreurSource(s.lieu, "clé de plus de 11 caractères : " + s.cle);
    for (char c : s.cle) {
        const bool permis = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '/' ||
                            c == '=' || c == '.' || c == '-' || c == '+';
        if (!permis) throw ErreurSource(s.lieu, "caractère interdit dans la clé : " + s.cle);
    }
}

void verifierCorps(const Section& s) {
    if (s.paragraphes.empty()) throw ErreurSource(s.lieu, "section vide : " + s.cle);
}

} // namespace

// Every key and body is checked before its marker is written, so a fault stops the build before a
// partial base comes back.
std::string baseRtf(const std::vector<Section>& sections) {
    std::string sortie;
    for (const auto& l : enteteRtf())
        ajouterLigne(sortie, l);
    // Each marker is a paragraph of its own as well as a line of its own: a word processor that
    // saves the base again keeps it apart from the text around it.
    ajouterLigne(sortie, "_DEBUT\\par");
    for (const auto& s : sections) {
        verifierCleRtf(s);
        verifierCorps(s);
        ajouterLigne(sortie, "_" + s.cle + "\\par");
        for (const auto& p : s.paragraphes)
            ajouterLigne(sortie, paragrapheRtf(p));
    }
    ajouterLigne(sortie, "_FIN\\par");
    ajouterLigne(sortie, "}");
    return sortie;
}

// Writes no markers and skips the key check, since the key is unused here.
std::string documentRtf(const Section& corps) {
    verifierCorps(corps);
    std::string sortie;
    for (const auto& l : enteteRtf())
        ajouterLigne(sortie, l);
    for (const auto& p : corps.paragraphes)
        ajouterLigne(sortie, paragrapheRtf(p));
    ajouterLigne(sortie, "}");
    return sortie;
}

// Has no header. Keys may hold any cp1252 character except "_" and "|", and are converted from
// UTF-8 here.
std::string baseTexte(const std::vector<Section>& sections) {
    std::string sortie;
    for (const auto& s : sections) {
        verifierCorps(s);
        if (s.cle.find('_') != std::string::npos || s.cle.find('|') != std::string::npos)
            throw ErreurSource(s.lieu, "« _ » ou « | » dans la clé : " + s.cle);
        std::string marque = "_";
        try {
            for (char32_t c : decodeUtf8(s.cle)) {
                const int b = versCp1252(c);
                if (b < 0) throw ErreurSource(s.lieu, "caractère hors de la page de code 1252 dans la clé");
                marque += static_cast<char>(b);
            }
        } catch (const ErreurSource&) {
            throw;
        } catch (const std::exception& e) {
            throw ErreurSource(s.lieu, e.what());
        }
        ajouterLigne(sortie, marque);
        for (const auto& p : s.paragraphes)
            for (const auto& l : paragrapheTexte(p))
                ajouterLigne(sortie, l);
    }
    return sortie;
}

} // namespace genrtf
