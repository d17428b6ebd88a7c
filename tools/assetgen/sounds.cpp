// The sounds. One-shots are short, start and end at silence and are levelled
// to the same loudness; the pond ambience loops without a seam.
#include <cmath>

#include "assets.hpp"

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kOneShotRms = 0.16;   // loudest 50 ms of every one-shot
constexpr double kOneShotPeak = 0.89;  // about -1 dBFS

Wave finishOneShot(Wave w, double fadeInSec, double fadeOutSec) {
    fadeIn(w, fadeInSec);
    fadeOut(w, fadeOutSec);
    levelOneShot(w, kOneShotRms, kOneShotPeak);
    return w;
}

Wave sum(const Wave& a, double ga, const Wave& b, double gb) {
    Wave out = a;
    out.resize(std::max(a.size(), b.size()), 0.0);
    for (double& s : out) s *= ga;
    mixInto(out, b, 0.0, gb);
    return out;
}

// A frog's croak: a buzzy voice chopped into pulses by a ratchet, then shaped
// by two throat formants.
Wave croak(double seconds, const std::function<double(double)>& pitch, const std::function<double(double)>& ratchetHz,
           double f1, double f2) {
    Wave voice = tone(seconds, pitch, 40, 5000.0);
    double ph = 0.0;
    for (size_t i = 0; i < voice.size(); ++i) {
        double pulse = 0.5 + 0.5 * std::cos(ph);
        voice[i] *= 0.15 + 0.85 * pulse * pulse * pulse;
        ph += kTwoPi * ratchetHz(static_cast<double>(i) / kSampleRate) / kSampleRate;
    }
    Wave low = voice, high = voice;
    bandpass(low, f1, 2.5);
    bandpass(high, f2, 3.5);
    Wave out = sum(low, 1.0, high, 0.6);
    mixInto(out, voice, 0.0, 0.12);
    lowpass(out, 3500.0);
    shape(out, [seconds](double t) { return attackRelease(t, 0.012, 0.06, seconds); });
    return out;
}

// A bubble: a sine whose pitch rises as it rings away.
Wave bubble(double seconds, double f0, double rise) {
    Wave w = tone(seconds, [=](double t) { return f0 * (1.0 + rise * t / seconds); });
    shape(w, [seconds](double t) { return attackRelease(t, 0.002, 0.01, seconds) * expDecay(t, seconds / 3.0); });
    return w;
}

}  // namespace

Wave shootSound() {
    // A wet snap: a pitch that drops fast, and a short hiss of spit.
    const double len = 0.12;
    Wave snap = tone(len, [](double t) { return 320.0 + 1500.0 * std::exp(-t / 0.018); }, 3);
    shape(snap, [](double t) { return expDecay(t, 0.028); });
    Rng rng(0x5107u);
    Wave hiss = noise(len, rng);
    bandpass(hiss, 3200.0, 1.1);
    shape(hiss, [](double t) { return expDecay(t, 0.012); });
    return finishOneShot(sum(snap, 1.0, hiss, 1.6), 0.002, 0.03);
}

Wave killSound() {
    // A pop, then the squish of goo.
    const double len = 0.24;
    Wave pop = tone(len, [](double t) { return 170.0 + 900.0 * std::exp(-t / 0.012); });
    shape(pop, [](double t) { return expDecay(t, 0.035); });
    Rng rng(0xf1e5u);
    Wave squish = noise(len, rng);
    bandpass(squish, 850.0, 1.8);
    shape(squish, [](double t) {
        double wobble = 0.55 + 0.45 * std::sin(kTwoPi * 32.0 * t);
        return attackRelease(t - 0.01, 0.012, 0.08, 0.2) * wobble * expDecay(t, 0.07);
    });
    return finishOneShot(sum(pop, 1.0, squish, 2.2), 0.002, 0.04);
}

Wave spawnSound() {
    // Three bubbles, each a little higher than the last.
    Wave w = silence(0.26);
    const double starts[] = {0.0, 0.065, 0.13}, pitches[] = {520.0, 690.0, 900.0};
    for (int i = 0; i < 3; ++i) mixInto(w, bubble(0.11, pitches[i], 0.9), starts[i] + 0.002, 1.0 - 0.15 * i);
    return finishOneShot(w, 0.002, 0.02);
}

Wave damageSound() {
    // A dull thud: a low drum-like body and a muffled knock.
    const double len = 0.3;
    Wave body = tone(len, [](double t) { return 48.0 + 80.0 * std::exp(-t / 0.05); }, 2);
    shape(body, [](double t) { return expDecay(t, 0.075); });
    Rng rng(0xd00du);
    Wave knock = noise(len, rng);
    lowpass(knock, 420.0);
    lowpass(knock, 420.0);
    shape(knock, [](double t) { return expDecay(t, 0.02); });
    return finishOneShot(sum(body, 1.0, knock, 3.0), 0.003, 0.06);
}

Wave deathSound() {
    // One long croak that sags in pitch and slows down: the frog is done.
    const double len = 0.47;
    Wave w = croak(
        len, [len](double t) { return 190.0 * std::pow(78.0 / 190.0, t / len); },
        [len](double t) { return 26.0 - 15.0 * t / len; }, 620.0, 1450.0);
    return finishOneShot(w, 0.003, 0.08);
}

Wave frogAmbience() {
    const double len = 6.0, extra = 0.5;
    const size_t n = samplesFor(len);
    Rng rng(0xb0d5u);

    // The bed: water murmur and a faint shimmer, both made periodic over the file.
    Wave murmur = noise(len + extra, rng);
    lowpass(murmur, 320.0);
    lowpass(murmur, 320.0);
    murmur = loopCrossfade(murmur, n);
    Wave shimmer = noise(len + extra, rng);
    bandpass(shimmer, 2600.0, 0.9);
    lowpass(shimmer, 5000.0);
    shimmer = loopCrossfade(shimmer, n);
    // Swells with whole numbers of cycles across the file keep the loop seamless.
    shape(murmur, [len](double t) { return 1.0 + 0.3 * std::sin(kTwoPi * 2.0 * t / len) + 0.15 * std::sin(kTwoPi * 3.0 * t / len + 1.0); });
    shape(shimmer, [len](double t) { return 0.6 + 0.4 * std::sin(kTwoPi * 5.0 * t / len + 0.5); });
    Wave w = sum(murmur, 0.6, shimmer, 0.02);

    // Croaks, near and far, all well clear of the loop point.
    auto ribbit = [](double pitch, double f1) {
        Wave a = croak(0.11, [pitch](double) { return pitch; }, [](double) { return 34.0; }, f1, 1300.0);
        Wave b = croak(0.13, [pitch](double t) { return pitch * (1.12 - 0.5 * t); }, [](double) { return 30.0; }, f1, 1400.0);
        Wave out = silence(0.32);
        mixInto(out, a, 0.0, 1.0);
        mixInto(out, b, 0.17, 1.0);
        return out;
    };
    auto far = [](Wave v) {
        lowpass(v, 900.0);
        return v;
    };
    mixInto(w, ribbit(150.0, 600.0), 0.7, 0.5);
    mixInto(w, far(ribbit(185.0, 700.0)), 2.45, 0.3);
    mixInto(w, croak(0.34, [](double t) { return 112.0 - 20.0 * t; }, [](double) { return 22.0; }, 520.0, 1200.0), 3.55, 0.55);
    mixInto(w, far(ribbit(165.0, 650.0)), 4.7, 0.28);
    const double plinks[][2] = {{1.65, 740.0}, {3.15, 980.0}, {5.25, 820.0}};
    for (const auto& p : plinks) mixInto(w, bubble(0.08, p[1], 0.8), p[0], 0.12);

    scale(w, 0.7 / peak(w));
    return w;
}

}  // namespace assetgen
