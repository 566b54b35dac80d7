#pragma once

#include <string>

namespace plat {

// The single-instance test: an exclusive flock on a file. The kernel drops the lock when the process
// ends in any way, so a crashed copy never leaves it stuck. The descriptor is not inherited by the
// programs we start.
class VerrouInstance {
public:
    // nom: a plain file name, e.g. "Num2"; the lock lives in the user's runtime folder.
    explicit VerrouInstance(const std::string& nom);
    // For tests: an explicit lock file path.
    struct Chemin {
        std::string fichier;
    };
    explicit VerrouInstance(Chemin chemin);
    ~VerrouInstance();
    VerrouInstance(const VerrouInstance&) = delete;
    VerrouInstance& operator=(const VerrouInstance&) = delete;

    // True when we hold the lock: no other copy runs. Tries again when called after a failure.
    bool acquiert();
    bool tenu() const { return m_tenu; }
    void libere();
    const std::string& fichier() const { return m_fichier; }

    static std::string dossierExecution();

private:
    std::string m_fichier;
    int m_fd = -1;
    bool m_tenu = false;
};

} // namespace plat
