#pragma once
// The autoplay's answers to the ad panels: it takes the consent form's "no", watches a
// rewarded video whenever one is offered on the level end, waits for its countdown, and
// closes interstitials. True while an ad panel holds its attention.
namespace Fernwick::Game {

class Autoplay;

bool AnswerAds(Autoplay& bot);

} // namespace Fernwick::Game
