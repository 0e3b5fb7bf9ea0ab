#include "app/GraphicalDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "app/PlatformLog.h"
#include "app/platform/WaylandWindow.h"
#include "app/platform/X11Window.h"

namespace sarovin {
namespace {

// An unset variable reads as an empty one, because a std::string must not be built from null.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The interface every platform plugin declares in its metadata.
constexpr const char* PlatformPluginInterface = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3";

QStringList PlatformPluginFolders() {
  QStringList folders;
  const QString own_folder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!own_folder.isEmpty()) folders << own_folder;
  for (const QString& plugins : QCoreApplication::libraryPaths()) folders << plugins + QStringLiteral("/platforms");
  return folders;
}

// Whether the plugin file declares itself a platform plugin with this key. Qt reads the metadata
// from the file without loading the library.
bool DeclaresPlatform(const QString& file, const QString& key) {
  const QJsonObject metadata = QPluginLoader(file).metaData();
  if (metadata.value(QStringLiteral("IID")).toString() != QLatin1String(PlatformPluginInterface)) return false;
  const QJsonArray keys = metadata.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
  return std::any_of(keys.begin(), keys.end(), [&key](const QJsonValue& declared) {
    return declared.toString().compare(key, Qt::CaseInsensitive) == 0;
  });
}

// The display Qt's wayland plugin connects to.
std::string WaylandDisplayName() {
  const std::string named = Environment("WAYLAND_DISPLAY");
  return named.empty() ? std::string("wayland-0") : named;
}

// Why no platform the list names can be started: the platforms Qt has no plugin for, and why no
// display could be reached, in the terms of the variables that name them.
std::string WhyUnreachable(const DisplaysToTry& tried) {
  std::vector<std::string> reasons;
  for (const std::string& platform : tried.other_platforms) {
    reasons.push_back("QT_QPA_PLATFORM names " + platform + ", a platform Qt has no plugin for");
  }
  const std::string x_display = Environment("DISPLAY");
  const std::string wayland_display = Environment("WAYLAND_DISPLAY");
  if ((tried.wayland || tried.x11) && x_display.empty() && wayland_display.empty()) {
    reasons.emplace_back("neither DISPLAY nor WAYLAND_DISPLAY is set");
  } else {
    if (tried.wayland) {
      reasons.push_back("the Wayland display " + WaylandDisplayName() + " cannot be reached");
    }
    if (tried.x11) {
      reasons.push_back(x_display.empty() ? "DISPLAY is not set" : "the X display " + x_display + " cannot be reached");
    }
  }
  std::string why;
  for (const std::string& reason : reasons) why += (why.empty() ? "" : " and ") + reason;
  return why;
}

}  // namespace

DisplaysToTry DisplaysQtTries(const std::string& qpa_platform, const std::string& wayland_display,
                              const std::string& session_type) {
  DisplaysToTry tried;
  if (qpa_platform.empty()) {
    tried.wayland = !wayland_display.empty() || session_type == "wayland";
    tried.x11 = true;
    return tried;
  }
  std::string_view list = qpa_platform;
  while (!list.empty()) {
    const std::string_view entry = list.substr(0, list.find(';'));
    list.remove_prefix(std::min(list.size(), entry.size() + 1));
    // A platform's options follow its name after a colon ("xcb:nograb").
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb") {
      tried.x11 = true;
    } else if (name.starts_with("wayland")) {
      tried.wayland = true;
    } else if (!name.empty()) {
      tried.other_platforms.emplace_back(name);
    }
  }
  return tried;
}

bool HasPlatformPlugin(const std::string& name) {
  const QString key = QString::fromLocal8Bit(name);
  for (const QString& folder : PlatformPluginFolders()) {
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      if (DeclaresPlatform(file.absoluteFilePath(), key)) return true;
    }
  }
  return false;
}

// The platforms in the order their checks come; each one passed over, and a Wayland display
// that Qt can reach but has no plugin for, is logged.
std::optional<std::string> MissingDisplayMessage() {
  const DisplaysToTry tried =
      DisplaysQtTries(Environment("QT_QPA_PLATFORM"), Environment("WAYLAND_DISPLAY"), Environment("XDG_SESSION_TYPE"));
  for (const std::string& platform : tried.other_platforms) {
    if (HasPlatformPlugin(platform)) return std::nullopt;
    qCInfo(lcPlatform, "display: QT_QPA_PLATFORM names %s, a platform Qt has no plugin for: passed over", platform.c_str());
  }
  if (tried.wayland) {
    if (wayland::DisplayReachable()) {
      if (tried.x11 && lcPlatform().isInfoEnabled() && !HasPlatformPlugin("wayland")) {
        qCInfo(lcPlatform, "display: a Wayland display is there, but Qt has no wayland plugin (qt6-wayland): Qt goes "
                           "on to X11, through XWayland");
      }
      return std::nullopt;
    }
    qCInfo(lcPlatform, "display: the Wayland display %s cannot be reached: passed over%s", WaylandDisplayName().c_str(),
           tried.x11 ? " for X11" : "");
  }
  if (tried.x11 && x11::DisplayReachable()) return std::nullopt;
  const std::string why = WhyUnreachable(tried);
  qCInfo(lcPlatform, "display: none: %s; the program ends", why.c_str());
  return "sarovin: no graphical display was found (" + why +
         "); run it from a desktop session, or without one under a virtual X server: xvfb-run sarovin\n";
}

}  // namespace sarovin
