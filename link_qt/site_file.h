#pragma once

// The site file: the units of a venue by name, each with its port and management code, shared
// by the window and the command line. JSON:
//   {"units": [{"name": "Room 1", "port": "/dev/ttyUSB0", "managementCode": "01A200FF"}, ...]}

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

struct SiteUnit {
    std::string name;
    std::string port;
    std::string managementCode;  // 8 upper-case hexadecimal digits, as the unit gives it
};

struct SiteFile {
    std::vector<SiteUnit> units;

    const SiteUnit* ByName(const std::string& name) const;
    const SiteUnit* ByCode(const std::string& code) const;
};

// Where the site file is without --site: the user's config folder, beside the settings.
QString DefaultSitePath();

struct SiteRead {
    std::optional<SiteFile> site;  // none: error says why
    std::string error;             // names the file and the fault
};

SiteRead ReadSiteFile(const QString& path);
// Writes the whole file at once (a cut leaves the old one); empty on success, else why.
std::string WriteSiteFile(const QString& path, const SiteFile& site);

// A unit's name as a file name: path separators, control characters and characters that
// Windows refuses become "_", and a leading dot too, so no name climbs out of its folder.
std::string SafeFileName(const std::string& name);

}  // namespace vantrel
