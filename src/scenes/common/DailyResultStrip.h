// The strip a daily challenge's game shows over its result screen: the
// challenge's title and its result code. Built in a challenge's run only.
#pragma once

namespace swish {

class GameObject;
class Scene;

void BuildDailyResultStrip(Scene& scene, GameObject& root);

}  // namespace swish
