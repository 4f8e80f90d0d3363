/*
 * Checks the edition records as data. For each edition it checks the name, the recording file, the
 * cue count, the layout, the shape of the cue table and the exact code units of every cue text.
 * The edge-row test runs walk_cues with a steady position at each table's boundaries, so a changed
 * threshold or comparison shows up as a wrong number of texts or a wrong last text. The text tests
 * pin every code unit with a fingerprint and check the order of shadda against the vowel marks.
 * They then tie each known doubled space, tatweel and mark after a space to its edition and cue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editions/records.h"

namespace editions {
namespace {

constexpr char16_t kShadda = u'\u0651';
constexpr char16_t kTatweel = u'\u0640';
constexpr char16_t kFatha = u'\u064E';
constexpr char16_t kKasra = u'\u0650';

// True for the six code points U+064B to U+0650, the tanween and short-vowel marks, which stop
// just below shadda at U+0651.
bool is_vowel_mark(char16_t c) { return c >= u'\u064B' && c <= u'\u0650'; }

// Steady-position walks at the edges each edition's table is known for.
struct EdgeRow {
  const Edition* edition;
  std::int32_t position;
  int stays;      // cue number whose text stays on the label; 0 when no cue matches
  int set_count;  // how many texts the walk hands out
};

// Labels failure messages, as in "Orvanta @ 4180".
std::string describe(const EdgeRow& r) {
  return std::string(r.edition->name) + " @ " + std::to_string(r.position);
}

TEST(EditionRecords, EdgeRowsOfEveryTable) {
  // One group of rows per edition, as the tables read.
  // clang-format off
  const EdgeRow rows[] = {
      {&kOrvanta, 0, 1, 1},        {&kOrvanta, 4179, 1, 1},      {&kOrvanta, 4180, 0, 0},
      {&kOrvanta, 5800, 0, 0},     {&kOrvanta, 5801, 2, 1},      {&kOrvanta, 8900, 2, 1},
      {&kOrvanta, 8901, 3, 2},     {&kOrvanta, 12501, 4, 3},     {&kOrvanta, 16801, 5, 4},
      {&kOrvanta, 20000, 5, 4},    {&kOrvanta, 20001, 6, 5},
      {&kBelquane, 0, 1, 1},       {&kBelquane, 4999, 1, 1},     {&kBelquane, 5000, 0, 0},
      {&kBelquane, 5700, 0, 0},    {&kBelquane, 5701, 2, 1},     {&kBelquane, 8688, 2, 1},
      {&kBelquane, 8689, 3, 2},    {&kBelquane, 20001, 6, 5},    {&kBelquane, 36000, 8, 7},
      {&kBelquane, 36001, 9, 8},
      {&kCastrevo, 0, 1, 1},       {&kCastrevo, 4999, 1, 1},     {&kCastrevo, 5000, 0, 0},
      {&kCastrevo, 5700, 0, 0},    {&kCastrevo, 5701, 2, 1},     {&kCastrevo, 8688, 2, 1},
      {&kCastrevo, 20001, 6, 5},   {&kCastrevo, 34501, 9, 8},    {&kCastrevo, 37000, 9, 8},
      {&kCastrevo, 37001, 10, 9},
      {&kDulmerin, 0, 1, 1},       {&kDulmerin, 4900, 1, 1},     {&kDulmerin, 4901, 2, 2},
      {&kDulmerin, 4999, 2, 2},    {&kDulmerin, 5000, 2, 1},     {&kDulmerin, 9088, 2, 1},
      {&kDulmerin, 9089, 3, 2},    {&kDulmerin, 20801, 5, 4},    {&kDulmerin, 116000, 21, 20},
      {&kDulmerin, 116001, 22, 21},
      {&kEsparvo, 0, 1, 1},        {&kEsparvo, 3999, 1, 1},      {&kEsparvo, 4000, 0, 0},
      {&kEsparvo, 5500, 0, 0},     {&kEsparvo, 5501, 2, 1},      {&kEsparvo, 13580, 3, 2},
      {&kEsparvo, 13581, 4, 3},    {&kEsparvo, 32001, 8, 7},     {&kEsparvo, 67001, 15, 14},
      {&kEsparvo, 108500, 21, 20}, {&kEsparvo, 111000, 22, 21},  {&kEsparvo, 111001, 23, 22},
      {&kFandrele, 0, 1, 1},       {&kFandrele, 2179, 1, 1},     {&kFandrele, 2180, 0, 0},
      {&kFandrele, 4100, 0, 0},    {&kFandrele, 4101, 2, 1},     {&kFandrele, 8688, 2, 1},
      {&kFandrele, 8689, 3, 2},    {&kFandrele, 46001, 10, 9},   {&kFandrele, 64000, 12, 11},
      {&kFandrele, 64001, 13, 12},
      {&kGorsimel, 0, 1, 1},       {&kGorsimel, 2499, 1, 1},     {&kGorsimel, 2500, 0, 0},
      {&kGorsimel, 5000, 0, 0},    {&kGorsimel, 5001, 2, 1},     {&kGorsimel, 11688, 3, 2},
      {&kGorsimel, 11689, 4, 3},   {&kGorsimel, 16980, 4, 3},    {&kGorsimel, 16981, 5, 4},
      {&kGorsimel, 70501, 15, 14}, {&kGorsimel, 85000, 16, 15},  {&kGorsimel, 85001, 17, 16},
      {&kHesquarn, 0, 1, 1},       {&kHesquarn, 3999, 1, 1},     {&kHesquarn, 4000, 0, 0},
      {&kHesquarn, 4500, 0, 0},    {&kHesquarn, 5000, 0, 0},     {&kHesquarn, 5001, 2, 1},
      {&kHesquarn, 17688, 2, 1},   {&kHesquarn, 17689, 3, 2},    {&kHesquarn, 30000, 4, 3},
      {&kHesquarn, 43901, 6, 5},   {&kHesquarn, 121000, 12, 11}, {&kHesquarn, 121001, 13, 12},
      {&kIvlandor, 0, 1, 1},       {&kIvlandor, 4999, 1, 1},     {&kIvlandor, 5000, 0, 0},
      {&kIvlandor, 5350, 0, 0},    {&kIvlandor, 5700, 0, 0},     {&kIvlandor, 5701, 2, 1},
      {&kIvlandor, 8688, 2, 1},    {&kIvlandor, 8689, 3, 2},     {&kIvlandor, 12000, 4, 3},
      {&kIvlandor, 63000, 12, 11}, {&kIvlandor, 63001, 13, 12},
      {&kJortavel, 0, 1, 1},       {&kJortavel, 2179, 1, 1},     {&kJortavel, 2180, 0, 0},
      {&kJortavel, 4500, 0, 0},    {&kJortavel, 4501, 2, 1},     {&kJortavel, 11000, 2, 1},
      {&kJortavel, 11001, 3, 2},   {&kJortavel, 22901, 5, 4},    {&kJortavel, 39000, 6, 5},
      {&kJortavel, 39001, 7, 6},
      {&kKelmastro, 0, 1, 1},      {&kKelmastro, 2179, 1, 1},    {&kKelmastro, 2180, 0, 0},
      {&kKelmastro, 5100, 0, 0},   {&kKelmastro, 5101, 2, 1},    {&kKelmastro, 9688, 2, 1},
      {&kKelmastro, 9689, 3, 2},   {&kKelmastro, 55000, 9, 8},   {&kKelmastro, 55001, 10, 9},
      {&kLunquaire, 0, 1, 1},      {&kLunquaire, 4999, 1, 1},    {&kLunquaire, 5000, 0, 0},
      {&kLunquaire, 5700, 0, 0},   {&kLunquaire, 5701, 2, 1},    {&kLunquaire, 8688, 2, 1},
      {&kLunquaire, 8689, 3, 2},   {&kLunquaire, 50500, 9, 8},   {&kLunquaire, 50501, 10, 9},
  };
  // clang-format on
  std::set<const Edition*> covered;
  for (const EdgeRow& r : rows) {
    covered.insert(r.edition);
    std::vector<std::u16string_view> received;
    int queries = 0;
    walk_cues(
        r.edition->cues,
        [&] {
          ++queries;
          return r.position;
        },
        [&](std::u16string_view text) { received.push_back(text); });
    // Each cue is queried once, whatever the position.
    EXPECT_EQ(queries, static_cast<int>(r.edition->cues.size())) << describe(r);
    // ASSERT ends the test on a wrong count, so back() below runs only on the expected number of
    // texts; every row with a stays cue expects at least one text.
    ASSERT_EQ(static_cast<int>(received.size()), r.set_count) << describe(r);
    if (r.stays > 0) {
      // Texts come out in table order, so the last one received is from the highest matching cue;
      // Orvanta at 12501 gives cues 2, 3 and 4 and ends on cue 4.
      EXPECT_EQ(received.back(), r.edition->cues[static_cast<std::size_t>(r.stays - 1)].text) << describe(r);
    }
  }
  // Every one of the twelve editions must have at least one row.
  EXPECT_EQ(covered.size(), 12u);
}

TEST(EditionRecords, NamesRecordingsAndLayouts) {
  const auto all = all_editions();
  const char* names[] = {"Orvanta",  "Belquane", "Castrevo", "Dulmerin", "Esparvo",   "Fandrele",
                         "Gorsimel", "Hesquarn", "Ivlandor", "Jortavel", "Kelmastro", "Lunquaire"};
  const char* recordings[] = {"altawheed.wav", "Alfatha.wav",   "alsharh.wav",   "albalad.wav",
                              "allayl.wav",    "alaadiyat.wav", "alshams.wav",   "albayina.wav",
                              "aldoha.wav",    "alkader.wav",   "alzalzala.wav", "alteen.wav"};
  const std::size_t cue_counts[] = {6, 9, 10, 22, 23, 13, 17, 13, 13, 7, 10, 10};
  std::size_t total = 0;
  // The expected arrays list the editions in the order all_editions() returns them.
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->name, names[i]);
    EXPECT_EQ(all[i]->recording, recordings[i]);  // letter case as held
    EXPECT_EQ(all[i]->cues.size(), cue_counts[i]) << names[i];
    // An edition's layout value equals its index in all_editions(), from Orvanta 0 to Lunquaire
    // 11.
    EXPECT_EQ(static_cast<std::size_t>(all[i]->layout), i) << names[i];
    total += all[i]->cues.size();
  }
  // 153 is the sum of cue_counts.
  EXPECT_EQ(total, 153u);
}

TEST(EditionRecords, TablesOpenAndCloseWithTheFormulaeAndRiseFromTheSecondCue) {
  for (const Edition* e : all_editions()) {
    const CueTable t = e->cues;
    // Cue 1 matches low positions and the later cues match high ones; where cue 2's threshold is
    // not below cue 1's, the positions in between match nothing, as Orvanta's 4180 to 5800 do.
    EXPECT_EQ(t.front().comparison, Comparison::Below) << e->name;
    EXPECT_EQ(t.front().text, kOpeningFormula) << e->name;
    EXPECT_EQ(t.back().text, kClosingFormula) << e->name;
    for (std::size_t i = 1; i < t.size(); ++i) {
      EXPECT_EQ(t[i].comparison, Comparison::Above) << e->name << " cue " << i + 1;
      // Starts at the third cue, because cue 2 is compared with cue 1 only after the loop.
      if (i >= 2) {
        EXPECT_GT(t[i].threshold, t[i - 1].threshold) << e->name << " cue " << i + 1;
      }
    }
    // Only Dulmerin's second threshold lies below its first.
    EXPECT_EQ(t[1].threshold < t[0].threshold, e == &kDulmerin) << e->name;
  }
}

// A text that was retyped or passed through Unicode normalisation differs from the held one; these checks
// catch that without looking at the texts by eye.
TEST(EditionRecords, TextsAreHeldCodePointForCodePoint) {
  std::uint64_t fingerprint = 0xcbf29ce484222325u;  // FNV-1a over every code unit, each text closed by 0
  // XOR, then multiply by the 64-bit FNV prime; unsigned arithmetic wraps modulo 2^64.
  auto feed = [&](char16_t unit) { fingerprint = (fingerprint ^ unit) * 0x100000001b3u; };
  int shadda_vowel_pairs = 0;
  for (const Edition* e : all_editions()) {
    for (std::size_t i = 0; i < e->cues.size(); ++i) {
      const std::u16string_view text = e->cues[i].text;
      SCOPED_TRACE(std::string(e->name) + " cue " + std::to_string(i + 1));
      // Every text holds from 10 to 144 code units.
      EXPECT_GE(text.size(), 10u);
      EXPECT_LE(text.size(), 144u);
      // Written as k + 1 < size so that an empty text cannot wrap an unsigned size - 1.
      for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        // Unicode canonical ordering puts these vowel marks, which have lower combining classes,
        // before shadda, so a mark followed by shadda shows that the text was normalised.
        EXPECT_FALSE(is_vowel_mark(text[k]) && text[k + 1] == kShadda) << "vowel mark before shadda at " << k;
        if (text[k] == kShadda && is_vowel_mark(text[k + 1])) ++shadda_vowel_pairs;
      }
      for (char16_t unit : text) feed(unit);
      // The closing 0 keeps the texts apart, so moving a unit from the end of one text to the
      // start of the next changes the fingerprint.
      feed(0);
    }
  }
  // Keeps the order check above from passing on texts that have lost their shaddas.
  EXPECT_GT(shadda_vowel_pairs, 100);
  // Adding, dropping, changing or reordering any unit, text or edition changes this value.
  EXPECT_EQ(fingerprint, 0x2e6f19dc996aeebdu);
}

// Where each table holds its doubled spaces, tatweels and stray or doubled marks.
TEST(EditionRecords, OddMarksAndSpacesStandWhereTheyAre) {
  using Places = std::set<std::pair<std::string_view, std::size_t>>;  // edition name, cue number
  // Each set holds pairs of edition name and 1-based cue number.
  Places doubled_spaces, tatweels, mark_after_space;
  for (const Edition* e : all_editions()) {
    for (std::size_t i = 0; i < e->cues.size(); ++i) {
      const std::u16string_view t = e->cues[i].text;
      if (t.find(u"  ") != t.npos) doubled_spaces.insert({e->name, i + 1});
      if (t.find(kTatweel) != t.npos) tatweels.insert({e->name, i + 1});
      // A fatha or kasra directly after a space, with no letter between them.
      for (char16_t mark : {kFatha, kKasra}) {
        if (t.find(std::u16string{u' ', mark}) != t.npos) mark_after_space.insert({e->name, i + 1});
      }
    }
  }
  // The sets must match exactly, so a new occurrence elsewhere fails as surely as a lost one.
  EXPECT_EQ(doubled_spaces, (Places{{"Castrevo", 6}, {"Castrevo", 7}, {"Dulmerin", 5}}));
  EXPECT_EQ(tatweels, (Places{{"Belquane", 3}, {"Belquane", 6}}));
  EXPECT_EQ(mark_after_space, (Places{{"Castrevo", 9}, {"Esparvo", 8}, {"Esparvo", 15}}));

  const std::u16string_view belquane3 = kBelquane.cues[2].text, belquane6 = kBelquane.cues[5].text;
  // Belquane cue 3 holds exactly one tatweel, and cue 6 holds a run of four.
  EXPECT_EQ(std::count(belquane3.begin(), belquane3.end(), kTatweel), 1);
  EXPECT_NE(belquane6.find(u"\u0640\u0640\u0640\u0640"), belquane6.npos);
  // The two kasras that close Dulmerin cue 3 and the fatha, kasra, fatha that close Hesquarn cue 6
  // must stay exactly as held.
  EXPECT_TRUE(kDulmerin.cues[2].text.ends_with(u"\u0650\u0650"));
  EXPECT_TRUE(kHesquarn.cues[5].text.ends_with(u"\u064E\u0650\u064E"));
}

}  // namespace
}  // namespace editions
