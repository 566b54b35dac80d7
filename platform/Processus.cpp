#include "Processus.h"

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat {

namespace {

// The program file as exec will take it: a name without a folder is looked for on the PATH.
std::string resout(const std::string& programme) {
    if (programme.find('/') != std::string::npos) return programme;
    const char* chemins = std::getenv("PATH");
    std::string reste = chemins ? chemins : "/usr/bin:/bin";
    std::size_t debut = 0;
    while (debut <= reste.size()) {
        const std::size_t fin = std::min(reste.find(':', debut), reste.size());
        const std::string dossier = reste.substr(debut, fin - debut);
        debut = fin + 1;
        if (dossier.empty() || dossier.front() != '/') continue; // never the current folder
        const std::string chemin = dossier + "/" + programme;
        if (::access(chemin.c_str(), X_OK) == 0) return chemin;
    }
    return {};
}

} // namespace

bool Processus::lance(const std::string& programme, const std::vector<std::string>& arguments) {
    return demarre(programme, arguments, 0);
}

bool Processus::ouvre(const std::string& programme, const std::vector<std::string>& arguments,
                      int attenteMs) {
    return demarre(programme, arguments, attenteMs < 0 ? 0 : attenteMs);
}

bool Processus::demarre(const std::string& programme, const std::vector<std::string>& arguments,
                        int attenteMs) {
    // Arguments go to the program byte for byte: a file name that is not valid text in the user's
    // encoding must still name the same file. Started through a middle process that ends at once (or
    // once it has watched the program), so the program belongs to no one and no ended child is left behind.
    const std::string fichier = resout(programme);
    if (fichier.empty()) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programme.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) return false;
    const pid_t milieu = ::fork();
    if (milieu < 0) {
        ::close(tube[0]);
        ::close(tube[1]);
        return false;
    }
    if (milieu == 0) {
        ::setsid();
        const pid_t programmeLance = ::fork();
        if (programmeLance == 0) {
            ::execv(fichier.c_str(), argv.data());
            const int erreur = errno;
            [[maybe_unused]] const ssize_t n = ::write(tube[1], &erreur, sizeof erreur);
            ::_exit(127);
        }
        if (programmeLance < 0) ::_exit(1);
        // The middle process watches the program for a while; past that, the program runs on its own.
        for (int attendu = 0; attendu < attenteMs; attendu += 50) {
            int fin = 0;
            const pid_t r = ::waitpid(programmeLance, &fin, WNOHANG);
            if (r == programmeLance) ::_exit(WIFEXITED(fin) && WEXITSTATUS(fin) == 0 ? 0 : 1);
            if (r < 0 && errno != EINTR) break;
            ::usleep(50 * 1000);
        }
        ::_exit(0);
    }
    ::close(tube[1]);
    int etat = 0;
    while (::waitpid(milieu, &etat, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when exec succeeded; it carries errno when it failed.
    int erreur = 0;
    ssize_t n;
    while ((n = ::read(tube[0], &erreur, sizeof erreur)) < 0 && errno == EINTR) {
    }
    ::close(tube[0]);
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0 && n == 0;
}

std::vector<std::string> Processus::decoupe(const std::string& ligne) {
    std::vector<std::string> r;
    for (const QString& m : QProcess::splitCommand(QString::fromStdString(ligne)))
        r.push_back(m.toStdString());
    return r;
}

bool Processus::lanceLigne(const std::string& ligne) {
    auto mots = decoupe(ligne);
    if (mots.empty()) return false;
    const std::string programme = mots.front();
    mots.erase(mots.begin());
    return lance(programme, mots);
}

} // namespace plat
