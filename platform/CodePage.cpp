#include "CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace plat {
namespace {

bool indefini(unsigned c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Runs iconv over entree; on a sequence it cannot convert, repli() is told where and returns how many
// input bytes to skip after appending its own output.
template <typename Repli>
std::string convertit(const char* vers, const char* depuis, const std::string& entree, Repli repli) {
    std::string sortie;
    iconv_t cd = iconv_open(vers, depuis);
    if (cd == reinterpret_cast<iconv_t>(-1)) return sortie;
    char* in = const_cast<char*>(entree.data());
    size_t resteIn = entree.size();
    char tampon[1024];
    while (resteIn > 0) {
        char* out = tampon;
        size_t resteOut = sizeof tampon;
        const size_t n = iconv(cd, &in, &resteIn, &out, &resteOut);
        sortie.append(tampon, static_cast<size_t>(out - tampon));
        if (n != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (cut sequence at the end)
        const size_t saut = repli(in, resteIn, sortie);
        in += saut;
        resteIn -= saut;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return sortie;
}

size_t longueurUtf8(unsigned char c) {
    if (c < 0xC0) return 1;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    return 4;
}

} // namespace

QString CodePage::versQString(const std::string& cp1252) {
    const std::string utf8 = convertit("UTF-8", "CP1252", cp1252, [](const char* p, size_t, std::string& s) {
        // One of the undefined bytes: the control character of that value.
        const unsigned b = static_cast<unsigned char>(*p);
        s += static_cast<char>(0xC0 | (b >> 6));
        s += static_cast<char>(0x80 | (b & 0x3F));
        return size_t{1};
    });
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string CodePage::depuisQString(const QString& texte) {
    const QByteArray utf8 = texte.toUtf8();
    return convertit("CP1252", "UTF-8", std::string(utf8.constData(), static_cast<size_t>(utf8.size())),
                     [](const char* p, size_t reste, std::string& s) {
                         const auto u = reinterpret_cast<const unsigned char*>(p);
                         size_t n = longueurUtf8(u[0]);
                         if (n > reste) n = reste;
                         // The five undefined bytes come back as themselves, so that text read from
                         // a file is written back unchanged.
                         if (n == 2 && u[0] == 0xC2 && indefini(u[1])) {
                             s += static_cast<char>(u[1]);
                         } else {
                             s += '?';
                         }
                         return n;
                     });
}

} // namespace plat
