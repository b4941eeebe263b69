/*
 * Turns each static advert, notice or exit call into one call by name on whichever bridge is
 * installed at that moment. Commands go through Send, which drops the reply; queries go through
 * Ask, which makes a bool of it with IsTrue. No state is kept here, so a newly installed bridge
 * takes effect from the next call.
 */
#include "game/platform/ADInterface.h"

#include "game/platform/HostBridge.h"

namespace swish {

namespace {

void Send(std::string_view method) {
  HostBridge::Current().Call(method);
}
void Send(std::string_view method, std::string_view argument) {
  HostBridge::Current().Call(method, argument);
}
// Replies such as "True", "1" or "" all read as false, so a bridge that gives no answer counts as
// a no.
bool Ask(std::string_view method) {
  return ADInterface::IsTrue(HostBridge::Current().Call(method));
}
bool Ask(std::string_view method, std::string_view argument) {
  return ADInterface::IsTrue(HostBridge::Current().Call(method, argument));
}

}  // namespace

void ADInterface::ShowBanner() {
  Send("showBanner");
}
void ADInterface::HideBanner() {
  Send("hideBanner");
}
void ADInterface::HideNativeAD() {
  Send("hideNativeAD");
}
void ADInterface::ShowInterstitialNow(std::string_view kind) {
  Send("showInterstitialNow", kind);
}
void ADInterface::ShowInterstitialStart0() {
  Send("showInitInterstitialADInit");
}
void ADInterface::ShowInterstitialStart1() {
  Send("showInitInterstitialADStart");
}
bool ADInterface::IsNativeADLoaded(std::string_view kind) {
  return Ask("IsNativeADLoaded", kind);
}
void ADInterface::ShowPauseNativeAD() {
  Send("showPauseNativeAD");
}
void ADInterface::ShowGameOverNativeAD() {
  Send("showGameOverNativeAD");
}
bool ADInterface::VideoADIsReady() {
  return Ask("IsVideoAD");
}
void ADInterface::ShowVideoAD() {
  Send("showVideoAD");
}
// The simulated bridge compares this text exactly, capital letter included, before it quits the
// platform.
void ADInterface::ExitGame() {
  Send("Exit");
}
void ADInterface::ChildProtection() {
  Send("ChildProtection");
}
bool ADInterface::NativeWithNgs() {
  return Ask("NativeWithNgs");
}
bool ADInterface::NativeWithBanner() {
  return Ask("NativeWithBanner");
}

}  // namespace swish
