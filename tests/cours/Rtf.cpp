#include "Rtf.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace cours {

std::string litFichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string texteRtf(const std::string& rtf) {
    std::string t;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
        if (c != '\\') {
            t += c;
            continue;
        }
        if (i + 1 >= rtf.size()) break;
        const char n = rtf[i + 1];
        // The two hex digits give one byte, so \'e9 gives byte 0xE9; i += 3 skips the quote and
        // both digits.
        if (n == '\'' && i + 3 < rtf.size()) {
            t += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (n == '~') {
            t += ' ';
            ++i;
        } else if (n == '\\' || n == '{' || n == '}') {
            t += n;
            ++i;
        } else {
            std::size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            if (j < rtf.size() && rtf[j] == '-') ++j;
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
                ++j;
            // One blank after a control word only delimits it and is consumed, so "\fs24 Bonjour"
            // gives "Bonjour".
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            i = j - 1;
        }
    }
    return t;
}

std::vector<std::string> soulignes(const std::string& rtf) {
    std::vector<std::string> mots;
    const std::string debut = "{\\ul ";
    for (std::size_t p = rtf.find(debut); p != std::string::npos; p = rtf.find(debut, p + 1)) {
        // The run stops at the first closing brace after its opening.
        const std::size_t fin = rtf.find('}', p);
        if (fin == std::string::npos) break;
        mots.push_back(texteRtf(rtf.substr(p + debut.size(), fin - p - debut.size())));
    }
    return mots;
}

} // namespace cours
