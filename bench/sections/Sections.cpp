// 150 sections read from a 1 MB sectioned RTF file, against reading that file once.
#include "texts/LecteurSections.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

constexpr int NbSections = 2000;

std::string cle(int i) {
    return "NOMBRE " + std::to_string(i);
}

// A text base of about 1 MB: a header, then sections of a few RTF lines each.
std::string creeBase() {
    // A folder of its own: a busy folder would have its listing read again at each call.
    const auto dossier =
        std::filesystem::temp_directory_path() / ("bench-sections-" + std::to_string(getpid()));
    std::filesystem::create_directories(dossier);
    const std::string chemin = (dossier / "Base.RTF").string();
    std::ofstream out(chemin, std::ios::binary);
    out << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\r\n";
    out << "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n\\pard\\plain _DEBUT\r\n";
    std::size_t taille = 0;
    for (int i = 0; taille < (1u << 20) && i < NbSections; ++i) {
        std::string s = "_" + cle(i) + "\\par\r\n";
        for (int l = 0; l < 6; ++l)
            s += "{\\b\\f1 Le nombre " + std::to_string(i) +
                 "} d\\'e9signe une vibration |N qui se lit dans le th\\'e8me, ligne " + std::to_string(l) +
                 ", avec __ un texte ordinaire.\\par\r\n";
        taille += s.size();
        out << s;
    }
    out << "_FIN\r\n}\r\n";
    return chemin;
}

const std::string& base() {
    static const std::string chemin = creeBase();
    return chemin;
}

void LectureUnique(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(base(), std::ios::binary);
        std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(LectureUnique)->Unit(benchmark::kMicrosecond);

// A new reader for each document: the file is read and indexed once, then 150 sections cut out.
void CentCinquanteSections(benchmark::State& state) {
    for (auto _ : state) {
        num::LecteurSections lecteur;
        for (int i = 0; i < 150; ++i) {
            std::string s = lecteur.GetSection(base(), cle((i * 37) % 1500) + "|N|7", false, false);
            benchmark::DoNotOptimize(s);
        }
    }
}
BENCHMARK(CentCinquanteSections)->Unit(benchmark::kMicrosecond);

// The same reader kept between documents: its index is reused while the file does not change.
void CentCinquanteSectionsIndexGarde(benchmark::State& state) {
    num::LecteurSections lecteur;
    for (auto _ : state) {
        for (int i = 0; i < 150; ++i) {
            std::string s = lecteur.GetSection(base(), cle((i * 37) % 1500) + "|N|7", false, false);
            benchmark::DoNotOptimize(s);
        }
    }
}
BENCHMARK(CentCinquanteSectionsIndexGarde)->Unit(benchmark::kMicrosecond);

} // namespace
