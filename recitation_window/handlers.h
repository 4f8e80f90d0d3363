// The main window's event handlers: the whole behaviour of the recitation window.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "editions/edition.h"
#include "platform/interfaces.h"

namespace recitation {

// What the handlers act on: the window and three of its controls, the runtime, and the about window.
struct MainWindowParts {
  platform::Window& window;
  platform::Multimedia& player;       // MMControl1, the strip along the bottom
  platform::SkinApplier& skin;        // the skin control that the edition's layout applies
  platform::TextControl& verseLabel;  // SkinLabel2
  platform::Runtime& runtime;
  std::function<void()> showAbout;  // shows the single about window, modeless and without an owner
};

// The recording's path: the program's folder, a separator unless the folder already ends with one, then the
// edition's file name unchanged.
QString recordingPath(const QString& programFolder, std::string_view recordingFileName);

// The player's position as the cue walk reads it; throws std::overflow_error beyond 32 bits.
std::int32_t toCuePosition(std::int64_t milliseconds);

class MainWindowHandlers {
 public:
  MainWindowHandlers(const editions::Edition& edition, MainWindowParts parts);

  void load();          // Form1 Load: applies the skin
  void startClicked();  // Command1: opens and plays the recording
  void pauseClicked();  // Command3
  void aboutClicked();  // Command5
  void exitClicked();   // Command2: farewell message, then the end
  // Image1 MouseMove: button 1 left, 2 right, 4 middle (summed); the key state is not read; x, y in twips.
  void dragAreaMouseMove(short button, short shift, float x, float y);
  void statusUpdate();  // MMControl1 status event: the verse label follows the cue table

 private:
  const editions::Edition& edition_;
  MainWindowParts parts_;
  // Where the pointer was at the last move with no button held; empty until then, counting as 0.
  std::optional<float> anchorX_;
  std::optional<float> anchorY_;
};

}  // namespace recitation
