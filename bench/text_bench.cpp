// Right-to-left shaper timings: a 200-character Arabic paragraph (the goal is at most 50 us per
// call), the same with the harakat kept as for Urdu, a Latin line that only passes through, a
// self-shaping label whose text is set again unchanged, and the whole layout of that paragraph
// wrapped in an instruction panel (analysis, shaping, breaking, reordering each line, placing).
// Then a 200-character Urdu paragraph laid out in Nastaliq (the goal is at most 100 us per call),
// with its words remembered as a label finds them, and shaped from the font's tables each time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/text_layout.h"
#include "engine/text/font_registry.h"
#include "engine/text/glyph_run.h"
#include "engine/text/shaped_text.h"
#include "engine/text/shaper.h"
#include "engine/text/utf8.h"

namespace {

// Exactly `count` code points of `source` repeated.
std::string repeated(std::u32string_view source, std::size_t count) {
    std::u32string text;
    while (text.size() < count) text += source;
    text.resize(count);
    return qv::text::encodeUtf8(text);
}

// Running Arabic text with a Latin word, digits and punctuation.
std::string arabicParagraph(std::size_t count) {
    return repeated(
        U"بِسْمِ اللَّهِ، الطواف حول الكعبة سبعة أشواط يبدأ من الحجر الأسود (Tawaf) ويكون "
        U"البيت عن يسار الطائف؛ في الشوط 1 و 2 و 3 يسن الرمل للرجال، ثم يصلي ركعتين خلف "
        U"مقام إبراهيم ويشرب من ماء زمزم. ",
        count);
}

void BM_ShapeArabicParagraph200(benchmark::State& state) {
    const std::string text = arabicParagraph(200);
    for (auto _ : state) benchmark::DoNotOptimize(qv::text::shape(text));
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ShapeArabicParagraph200);

void BM_ShapeArabicParagraph200KeepDiacritics(benchmark::State& state) {
    const std::string text = arabicParagraph(200);
    const qv::text::ShapeOptions urdu{.keepDiacritics = true};
    for (auto _ : state) benchmark::DoNotOptimize(qv::text::shape(text, urdu));
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ShapeArabicParagraph200KeepDiacritics);

void BM_ShapeLatinPassThrough200(benchmark::State& state) {
    std::string text;
    while (text.size() < 200) text += "Walk seven laps around the Kaaba, 1 to 7. ";
    text.resize(200);
    for (auto _ : state) benchmark::DoNotOptimize(qv::text::shape(text));
}
BENCHMARK(BM_ShapeLatinPassThrough200);

void BM_ShapedTextSetSameText(benchmark::State& state) {
    const std::string text = arabicParagraph(200);
    qv::text::ShapedText label(text);
    for (auto _ : state) {
        label.setText(text);
        benchmark::DoNotOptimize(label.shaped().data());
    }
}
BENCHMARK(BM_ShapedTextSetSameText);

// Laid out as a label lays it out when its text changes: about five lines in a 900-pixel box.
void BM_LayoutWrappedArabicParagraph200(benchmark::State& state) {
    const std::string text = arabicParagraph(200);
    qv::render::GlyphCache cache;
    qv::render::TextStyle style =
        qv::render::labelStyle(qv::text::FontRegistry::instance().find(qv::text::kAmiriFont).get(), 40);
    style.shaping = {};
    const qv::Vec2 box{900, 600};
    benchmark::DoNotOptimize(qv::render::layoutText(cache, style, text, box));  // glyphs rasterised once
    std::size_t lines = 0;
    for (auto _ : state) lines = qv::render::layoutText(cache, style, text, box).lines.size();
    state.counters["lines"] = double(lines);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LayoutWrappedArabicParagraph200);

// Running Urdu text with harakat, digits and punctuation.
std::string urduParagraph(std::size_t count) {
    return repeated(
        U"طواف کعبہ کے گرد سات چکر ہیں جو حجرِ اسود سے شروع ہوتے ہیں، اور کعبہ آپ کے بائیں طرف رہتا ہے۔ "
        U"پہلے 3 چکروں میں مردوں کے لیے رمل سنت ہے، پھر مقامِ ابراہیم کے پیچھے 2 رکعت پڑھیں اور زمزم پئیں۔ ",
        count);
}

void layOutUrdu(benchmark::State& state, bool fromScratch) {
    const std::string text = urduParagraph(200);
    const auto nastaliq = qv::text::FontRegistry::instance().find(qv::text::kNastaliqFont);
    qv::render::GlyphCache cache;
    qv::render::TextStyle style = qv::render::labelStyle(nastaliq.get(), 40);
    style.shaping = {.keepDiacritics = true, .digits = qv::text::DigitForm::ExtendedArabicIndic, .language = "ur"};
    const qv::Vec2 box{900, 1200};
    benchmark::DoNotOptimize(qv::render::layoutText(cache, style, text, box));  // glyphs rasterised once
    std::size_t lines = 0;
    for (auto _ : state) {
        if (fromScratch) qv::text::forgetShapedWords(*nastaliq);
        lines = qv::render::layoutText(cache, style, text, box).lines.size();
    }
    state.counters["lines"] = double(lines);
    state.SetItemsProcessed(state.iterations() * 200);
}

void BM_LayoutUrduParagraph200Nastaliq(benchmark::State& state) {
    layOutUrdu(state, false);
}
BENCHMARK(BM_LayoutUrduParagraph200Nastaliq);

void BM_LayoutUrduParagraph200NastaliqFromScratch(benchmark::State& state) {
    layOutUrdu(state, true);
}
BENCHMARK(BM_LayoutUrduParagraph200NastaliqFromScratch);

}  // namespace
