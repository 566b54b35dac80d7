#pragma once

#include <QString>
#include <string>

namespace plat {

// The ANSI code page of the suite's text files (Windows-1252) to and from QString.
class CodePage {
public:
    // Every byte converts: the five bytes the code page leaves undefined become the control characters
    // of the same value, as the desktop they came from did.
    static QString versQString(const std::string& cp1252);
    // Characters outside the code page become "?".
    static std::string depuisQString(const QString& texte);
};

} // namespace plat
