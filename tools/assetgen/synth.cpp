/*
 * Builds sounds as buffers of double samples and saves them as 16-bit mono WAV files. Generators
 * return a new buffer; filters, envelopes, fades and gains change one in place, and mixInto adds
 * one into another. Times are given in seconds and turned into samples through kSampleRate.
 * Samples may pass 1.0 along the way, but writeWav clips them, so levelling belongs at the end.
 * Noise comes from the caller's Rng, so the seed and the order of draws decide the result.
 */
#include "synth.hpp"

#include "file_out.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// A xorshift step: a state of zero would stay zero for good, so the seed must not be zero.
uint32_t Rng::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

// The divisor is the largest 32-bit value, so 1.0 itself can come up.
double Rng::uniform() { return next() / 4294967295.0; }
double Rng::bipolar() { return 2.0 * uniform() - 1.0; }

size_t samplesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }
Wave silence(double seconds) { return Wave(samplesFor(seconds), 0.0); }

Wave tone(double seconds, const std::function<double(double)>& freqHz, int harmonics, double ceilingHz) {
    Wave w = silence(seconds);
    // Phase is summed sample by sample; computing it as frequency times time would make it jump
    // whenever the pitch changes.
    double phase = 0.0;
    for (size_t i = 0; i < w.size(); ++i) {
        double f = freqHz(static_cast<double>(i) / kSampleRate);
        double v = 0.0;
        // With a ceiling of 5000 a partial is at full strength up to 3750, at half at 4375 and
        // dropped from 5000.
        for (int k = 1; k <= harmonics && k * f < ceilingHz; ++k) {
            // Partials fade in and out near the ceiling, so a gliding pitch never clicks.
            double edge = std::clamp((ceilingHz - k * f) / (0.25 * ceilingHz), 0.0, 1.0);
            v += edge * std::sin(k * phase) / k;
        }
        w[i] = v;
        // k is whole, so taking off full turns leaves every partial's sine unchanged.
        phase = std::fmod(phase + kTwoPi * f / kSampleRate, kTwoPi);
    }
    return w;
}

Wave noise(double seconds, Rng& rng) {
    Wave w = silence(seconds);
    for (double& s : w) s = rng.bipolar();
    return w;
}

void lowpass(Wave& w, double cutoffHz) {
    double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate), y = 0.0;
    for (double& s : w) s = y += a * (s - y);
}

void highpass(Wave& w, double cutoffHz) {
    Wave low = w;
    lowpass(low, cutoffHz);
    for (size_t i = 0; i < w.size(); ++i) w[i] -= low[i];
}

void bandpass(Wave& w, double centreHz, double q) {
    double w0 = kTwoPi * centreHz / kSampleRate, alpha = std::sin(w0) / (2.0 * q), a0 = 1.0 + alpha;
    double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2.0 * std::cos(w0) / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& s : w) {
        double y = b0 * s + b2 * x2 - a1 * y1 - a2 * y2;
        // Older values move first, and s must be saved in x1 before the output overwrites it.
        x2 = x1;
        x1 = s;
        y2 = y1;
        y1 = y;
        s = y;
    }
}

double expDecay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

// Where attack and release overlap in a short sound, their product stays below 1.
double attackRelease(double t, double attack, double release, double length) {
    if (t <= 0.0 || t >= length) return 0.0;
    double up = t < attack ? 0.5 - 0.5 * std::cos(3.141592653589793 * t / attack) : 1.0;
    double left = length - t;
    double down = left < release ? 0.5 - 0.5 * std::cos(3.141592653589793 * left / release) : 1.0;
    return up * down;
}

void shape(Wave& w, const std::function<double(double)>& gain) {
    for (size_t i = 0; i < w.size(); ++i) w[i] *= gain(static_cast<double>(i) / kSampleRate);
}

void fadeIn(Wave& w, double seconds) {
    // At least one sample, so a non-empty wave starts at exactly zero; an empty one skips the
    // loop.
    size_t n = std::min(w.size(), std::max<size_t>(samplesFor(seconds), 1));
    for (size_t i = 0; i < n; ++i) w[i] *= 0.5 - 0.5 * std::cos(3.141592653589793 * i / n);
}

void fadeOut(Wave& w, double seconds) {
    size_t n = std::min(w.size(), std::max<size_t>(samplesFor(seconds), 1));
    for (size_t i = 0; i < n; ++i) w[w.size() - 1 - i] *= 0.5 - 0.5 * std::cos(3.141592653589793 * i / n);
}

void mixInto(Wave& dst, const Wave& src, double atSeconds, double gain) {
    size_t at = samplesFor(atSeconds);
    for (size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += gain * src[i];
}

Wave loopCrossfade(const Wave& w, size_t length) {
    // w must hold at least length samples, and the surplus may not exceed length.
    size_t overlap = w.size() - length;
    Wave out(w.begin(), w.begin() + static_cast<long>(length));
    for (size_t i = 0; i < overlap; ++i) {
        // Equal-power fade: the tail (continuing past the end) hands over to the head.
        double t = static_cast<double>(i) / overlap;
        double in = std::sin(0.5 * 3.141592653589793 * t), out_ = std::cos(0.5 * 3.141592653589793 * t);
        // At i 0 this is w[length], the sample that followed the last one kept, so the jump from
        // end to start is continuous.
        out[i] = w[i] * in + w[length + i] * out_;
    }
    return out;
}

double peak(const Wave& w) {
    double p = 0.0;
    for (double s : w) p = std::max(p, std::fabs(s));
    return p;
}

double loudestRms(const Wave& w, double windowSeconds) {
    size_t n = std::min(w.size(), samplesFor(windowSeconds));
    if (n == 0) return 0.0;
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < w.size(); ++i) {
        sum += w[i] * w[i];
        if (i >= n) sum -= w[i - n] * w[i - n];
        // Only full windows count.
        if (i + 1 >= n) best = std::max(best, sum);
    }
    // Repeated subtraction can leave a tiny negative sum, hence the floor at zero.
    return std::sqrt(std::max(best, 0.0) / n);
}

void scale(Wave& w, double gain) {
    for (double& s : w) s *= gain;
}

void levelOneShot(Wave& w, double targetRms, double maxPeak) {
    double rms = loudestRms(w, 0.05);
    if (rms > 0.0) scale(w, targetRms / rms);
    // The peak limit has the last word: if levelling takes a peak to 1.2, a limit of 0.89 pulls an
    // RMS of 0.16 down to about 0.119.
    double p = peak(w);
    if (p > maxPeak) scale(w, maxPeak / p);
}

bool writeWav(const std::string& path, const Wave& w, std::string* error) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + w.size() * 2);
    auto text = [&](const char* s) { while (*s != '\0') bytes.push_back(static_cast<std::uint8_t>(*s++)); };
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { bytes.push_back(static_cast<std::uint8_t>(v & 0xff)); bytes.push_back(static_cast<std::uint8_t>(v >> 8)); };
    uint32_t dataBytes = static_cast<uint32_t>(w.size() * 2);
    text("RIFF");
    // The size field counts what follows its own eight-byte start: 44 - 8 = 36, plus the samples.
    u32(36 + dataBytes);
    text("WAVEfmt ");
    u32(16);
    u16(1);                // PCM
    u16(1);                // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);  // bytes per second
    u16(2);                // bytes per frame
    u16(16);               // bits per sample
    text("data");
    u32(dataBytes);
    for (double s : w) {
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return writeFile(path, bytes, error);
}

}  // namespace assetgen
