#include "recitation_window/handlers.h"

#include <limits>
#include <stdexcept>

#include "platform/definitions.h"
#include "recitation_window/texts.h"

namespace recitation {
namespace {

constexpr QChar kSeparator = u'/';

}  // namespace

QString recordingPath(const QString& programFolder, std::string_view recordingFileName) {
  QString path = programFolder;
  if (path.isEmpty() || path.back() != kSeparator) {
    path += kSeparator;
  }
  return path + QString::fromUtf8(recordingFileName);
}

std::int32_t toCuePosition(std::int64_t milliseconds) {
  if (milliseconds < std::numeric_limits<std::int32_t>::min() ||
      milliseconds > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("playback position out of range: " + std::to_string(milliseconds) + " ms");
  }
  return static_cast<std::int32_t>(milliseconds);
}

MainWindowHandlers::MainWindowHandlers(const editions::Edition& edition, MainWindowParts parts)
    : edition_(edition), parts_(std::move(parts)) {}

void MainWindowHandlers::load() { parts_.skin.apply(parts_.window.handle()); }

void MainWindowHandlers::startClicked() {
  const QString path = recordingPath(parts_.runtime.programFolder(), edition_.recording);
  parts_.player.setDeviceType(QStringLiteral("waveaudio"));
  parts_.player.setFileName(path);
  parts_.player.setCommand(QStringLiteral("open"));
  parts_.player.setCommand(QStringLiteral("play"));
}

void MainWindowHandlers::pauseClicked() { parts_.player.setCommand(QStringLiteral("Pause")); }

void MainWindowHandlers::aboutClicked() { parts_.showAbout(); }

void MainWindowHandlers::exitClicked() {
  parts_.runtime.messageBox(platform::toQString(kFarewellPrompt), platform::toQString(kFarewellTitle));
  parts_.runtime.endProgram();
}

void MainWindowHandlers::dragAreaMouseMove(short button, short /*shift*/, float x, float y) {
  if (button == 0) {
    anchorY_ = y;
    anchorX_ = x;
  }
  if (button != 1) {
    return;
  }
  const float dx = anchorX_.value_or(0.0f) - x;
  parts_.window.setLeft(parts_.window.left() - dx);
  const float dy = anchorY_.value_or(0.0f) - y;
  parts_.window.setTop(parts_.window.top() - dy);
}

void MainWindowHandlers::statusUpdate() {
  editions::walk_cues(
      edition_.cues, [this] { return toCuePosition(parts_.player.position()); },
      [this](std::u16string_view text) { parts_.verseLabel.setText(platform::toQString(text)); });
}

}  // namespace recitation
