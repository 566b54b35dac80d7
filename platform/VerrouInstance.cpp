#include "VerrouInstance.h"

#include "platform/composants/EcritureFichier.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

std::string VerrouInstance::dossierExecution() {
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r == '/') return std::string(r) + "/";
    // No runtime folder: a per-user folder under the temporary folder.
    std::string d =
        std::filesystem::temp_directory_path().string() + "/numerologie-" + std::to_string(::getuid());
    // A folder of that name made first by someone else is not used: the lock then lives at home.
    if (!comp::PrepareDossierPrive(d)) {
        const std::string home = comp::DossierPersonnel();
        if (!home.empty()) return home + "/.";
    }
    return d + "/";
}

VerrouInstance::VerrouInstance(const std::string& nom)
    : m_fichier(dossierExecution() + "numerologie-" + nom + ".lock") {}

VerrouInstance::VerrouInstance(Chemin chemin) : m_fichier(std::move(chemin.fichier)) {}

VerrouInstance::~VerrouInstance() {
    libere();
}

bool VerrouInstance::acquiert() {
    if (m_tenu) return true;
    if (m_fd < 0) m_fd = ::open(m_fichier.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Without a lock file we cannot tell; better to run than to refuse the only copy.
    if (m_fd < 0) return true;
    m_tenu = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    return m_tenu;
}

void VerrouInstance::libere() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_tenu = false;
}

} // namespace plat
