/*
 * Converts Windows-1252 bytes to and from QString through UTF-8, using the num conversion
 * functions.
 */
#include "CodePage.h"

#include "calc/Cp1252.h"

namespace plat {

QString CodePage::versQString(const std::string& cp1252) {
    return QString::fromStdString(num::cp1252VersUtf8(cp1252));
}

std::string CodePage::depuisQString(const QString& texte) {
    return num::utf8VersCp1252(texte.toStdString());
}

} // namespace plat
