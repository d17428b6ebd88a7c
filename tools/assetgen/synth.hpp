// Small sound kit for the generator: mono float buffers at 44 100 Hz,
// oscillators, envelopes, noise, filters and a 16-bit WAV writer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
using Wave = std::vector<double>;

// xorshift32: the only source of randomness, always seeded by the caller.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next();
    double uniform();  // 0..1
    double bipolar();  // -1..1

private:
    uint32_t s_;
};

size_t samplesFor(double seconds);
Wave silence(double seconds);

// Oscillators whose frequency may change over time (phase is accumulated).
// harmonics > 1 gives a band-limited sawtooth made of that many partials
// (partials near `ceilingHz` are faded, none pass it).
Wave tone(double seconds, const std::function<double(double)>& freqHz, int harmonics = 1, double ceilingHz = 6000.0);
Wave noise(double seconds, Rng& rng);

void lowpass(Wave& w, double cutoffHz);   // one pole
void highpass(Wave& w, double cutoffHz);  // one pole
void bandpass(Wave& w, double centreHz, double q);  // biquad, 0 dB peak

double expDecay(double t, double tau);
// 0 -> 1 over `attack`, held, then a smooth fall to 0 over the last `release` of `length`.
double attackRelease(double t, double attack, double release, double length);
void shape(Wave& w, const std::function<double(double)>& gain);

void fadeIn(Wave& w, double seconds);   // raised cosine, first sample exactly 0
void fadeOut(Wave& w, double seconds);  // raised cosine, last sample exactly 0
void mixInto(Wave& dst, const Wave& src, double atSeconds, double gain);
// A buffer of `length` that repeats seamlessly: the surplus tail of `w`
// (which must be longer than `length`) is crossfaded into its head.
Wave loopCrossfade(const Wave& w, size_t length);

double peak(const Wave& w);
double loudestRms(const Wave& w, double windowSeconds);
void scale(Wave& w, double gain);
// Levels a one-shot: its loudest 50 ms reach `targetRms`, peaks are held under `maxPeak`.
void levelOneShot(Wave& w, double targetRms, double maxPeak);

// A 16-bit mono PCM WAV. On failure returns false and, when error is given, sets
// it to the reason.
bool writeWav(const std::string& path, const Wave& w, std::string* error = nullptr);

}  // namespace assetgen
