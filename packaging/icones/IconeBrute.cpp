// Build tool: writes the program's icons as C++ arrays of raw pixels, so that the main window gets its
// icon without loading any image decoder while it starts.
//   icone_brute SORTIE.inc ICONE.png...

#include <QImage>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SORTIE.inc ICONE.png...\n", argv[0]);
        return 2;
    }
    std::string texte = "// Generated from the icons of packaging/icones.\n"
                        "struct IconeBrute { int taille; const unsigned int* pixels; };\n";
    std::string table = "static const IconeBrute iconesBrutes[] = {\n";
    char nombre[16];
    for (int i = 2; i < argc; ++i) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: not a square picture\n", argv[i]);
            return 1;
        }
        const std::string nom = "icone" + std::to_string(i - 2);
        texte += "static const unsigned int " + nom + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* ligne = reinterpret_cast<const unsigned int*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                std::snprintf(nombre, sizeof nombre, "%s0x%08x,", x % 8 ? "" : "\n", ligne[x]);
                texte += nombre;
            }
        }
        texte += "\n};\n";
        table += "    {" + std::to_string(image.width()) + ", " + nom + "},\n";
    }
    texte += table + "};\n";
    // Written whole or not at all, so that a failed run leaves no half file for the next build to trust.
    std::FILE* sortie = std::fopen(argv[1], "w");
    if (!sortie) return 1;
    const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), sortie) == texte.size();
    if (std::fclose(sortie) != 0 || !ecrit) {
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
