/*
 * Estimates a commonness for each noun and a difficulty for each form by alternating Newton steps.
 * A round first moves the nouns against the current difficulties, then moves the difficulties
 * against the nouns just updated. The difficulties live only for the length of the fit; the result
 * is left in the nouns themselves.
 */
#include "CommonnessModel.h"

#include <algorithm>
#include <cmath>

namespace wordtools {

namespace {

double logistic(double z) { return 1.0 / (1.0 + std::exp(-z)); }

// Limits a step in both directions, so one round cannot throw an estimate far off.
double clamp(double step, double limit) { return std::max(-limit, std::min(limit, step)); }

// One Newton step per noun on its log-posterior, with the item difficulties fixed.
void updateNouns(std::vector<Noun>& nouns, const std::vector<double>& difficulty,
                 const CommonnessModel::Settings& settings) {
    for (Noun& noun : nouns) {
        double gradient = -noun.commonness / settings.nounPriorVariance;
        // The prior's share is above zero for a positive variance, so the division below is
        // defined even for a noun without observations, which stays at 0.
        double curvature = 1.0 / settings.nounPriorVariance;
        for (const auto& observation : noun.observations) {
            const double p = logistic(noun.commonness - difficulty[observation.item]);
            gradient += (observation.seen ? 1.0 : 0.0) - p;
            curvature += p * (1.0 - p);
        }
        // With default settings, a noun with two forms, both seen, has p = 0.5 for each in the
        // first round: gradient 1, curvature 0.25 + 0.25 + 0.25 = 0.75, step about 1.33.
        noun.commonness += clamp(gradient / curvature, settings.maxStep);
    }
}

// One Newton step per item, with the nouns fixed.
void updateItems(const std::vector<Noun>& nouns, std::vector<double>& difficulty,
                 const CommonnessModel::Settings& settings) {
    // Observations are stored by noun, so the sums for all items are gathered in one pass over the
    // nouns.
    std::vector<double> gradient(difficulty.size()), curvature(difficulty.size());
    for (size_t i = 0; i < difficulty.size(); ++i) {
        gradient[i] = -difficulty[i] / settings.itemPriorVariance;
        curvature[i] = 1.0 / settings.itemPriorVariance;
    }
    for (const Noun& noun : nouns)
        for (const auto& observation : noun.observations) {
            const double p = logistic(noun.commonness - difficulty[observation.item]);
            // Subtracted because difficulty enters the model with a minus sign: a form seen more
            // often than predicted becomes easier.
            gradient[observation.item] -= (observation.seen ? 1.0 : 0.0) - p;
            curvature[observation.item] += p * (1.0 - p);
        }
    for (size_t i = 0; i < difficulty.size(); ++i) difficulty[i] += clamp(gradient[i] / curvature[i], settings.maxStep);
}

}  // namespace

void CommonnessModel::fit(std::vector<Noun>& nouns, int itemCount, Progress& progress) {
    fit(nouns, itemCount, progress, Settings{});
}

void CommonnessModel::fit(std::vector<Noun>& nouns, int itemCount, Progress& progress, const Settings& settings) {
    progress.begin("scoring how common each noun is");
    // Indexed by observation.item, so items must lie in 0..itemCount-1.
    std::vector<double> difficulty(static_cast<size_t>(itemCount), 0.0);
    // Clears earlier scores, so fitting again starts from the same point.
    for (Noun& noun : nouns) noun.commonness = 0;
    for (int round = 0; round < settings.rounds; ++round) {
        updateNouns(nouns, difficulty, settings);
        updateItems(nouns, difficulty, settings);
        progress.step(static_cast<size_t>(round + 1), static_cast<size_t>(settings.rounds));
    }
    progress.done(std::to_string(settings.rounds) + " rounds");
}

}  // namespace wordtools
