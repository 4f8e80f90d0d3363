// program_texts <output.json>
// Writes the texts the end-to-end tests expect to see, as the programs hold them: each edition's recording
// and cue table, and by their constant names the fixed texts of both windows, the spoken names of the strip
// and its buttons and the multimedia control's messages about a recording it cannot play. The tests read
// this file instead of the sources, so they follow any change of a text.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "about_window/texts.h"
#include "editions/records.h"
#include "platform/audio_messages.h"
#include "platform/definitions.h"
#include "platform/transport_strip.h"
#include "recitation_window/texts.h"

namespace {

using Named = std::pair<const char*, std::u16string_view>;
#define NAMED(constant) \
  Named { #constant, constant }

QJsonObject texts(std::initializer_list<Named> named) {
  QJsonObject result;
  for (const auto& [name, text] : named) result.insert(QLatin1String(name), platform::toQString(text));
  return result;
}

QJsonObject windowTexts() {
  using namespace recitation;
  const QJsonObject main =
      texts({NAMED(kHeading), NAMED(kVerseInitial), NAMED(kStripTip), NAMED(kStartCaption), NAMED(kStartTip),
             NAMED(kExitCaption), NAMED(kExitTip), NAMED(kPauseCaption), NAMED(kPauseTip),
             NAMED(kAboutCaption), NAMED(kAboutTip), NAMED(kFarewellPrompt), NAMED(kFarewellTitle)});
  using namespace about;
  const QJsonObject aboutWindow = texts({NAMED(kCaption), NAMED(kPictureTip), NAMED(kLine2), NAMED(kLine3),
                                         NAMED(kLine5), NAMED(kLine6), NAMED(kLine7), NAMED(kPictureName)});
  using namespace platform;
  const QJsonObject strip =
      texts({NAMED(kStripName), NAMED(kRestartName), NAMED(kPlayName), NAMED(kPauseName)});
  using namespace platform::audio_texts;
  const QJsonObject failures =
      texts({NAMED(kFileMissing), NAMED(kNotAFile), NAMED(kUnreadable), NAMED(kEmpty), NAMED(kNotWave),
             NAMED(kUnsupportedEncoding), NAMED(kNoAudioDevice), NAMED(kSoundStopped), NAMED(kGone),
             NAMED(kCheckSoundAdvice), NAMED(kTryAgainAdvice)});
  return {{"recitation", main}, {"about", aboutWindow}, {"strip", strip}, {"failures", failures}};
}

// The editions in the order of their layouts, each with its recording and its cues in order.
QJsonArray editionRecords() {
  QJsonArray result;
  for (const editions::Edition* edition : editions::all_editions()) {
    QJsonArray cues;
    for (const editions::VerseCue& cue : edition->cues) {
      cues.append(QJsonObject{
          {"comparison", cue.comparison == editions::Comparison::Below ? "below" : "above"},
          {"threshold", cue.threshold},
          {"text", platform::toQString(cue.text)},
      });
    }
    result.append(QJsonObject{{"name", QString::fromUtf8(edition->name)},
                              {"recording", QString::fromUtf8(edition->recording)},
                              {"cues", cues}});
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: program_texts <output.json>\n");
    return 2;
  }
  const QJsonObject all{{"windows", windowTexts()}, {"editions", editionRecords()}};
  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(QJsonDocument(all).toJson()) < 0 ||
      !file.commit()) {
    std::fprintf(stderr, "program_texts: cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
