// The host activity's advert, notice and exit methods, called by name through
// the installed HostBridge. A query is true only when the host replies "true"
// exactly; with no host every query is false.
#pragma once

#include <string_view>

namespace swish {

struct ADInterface {
  static void ShowBanner();
  static void HideBanner();
  static void HideNativeAD();
  // `kind` is the page: "pause" or "failed".
  static void ShowInterstitialNow(std::string_view kind);
  static void ShowInterstitialStart0();
  static void ShowInterstitialStart1();
  static bool IsNativeADLoaded(std::string_view kind);
  static void ShowPauseNativeAD();
  static void ShowGameOverNativeAD();
  static bool VideoADIsReady();
  // The host replies later with "ContinueCallback" to the continue panel.
  static void ShowVideoAD();
  static void ExitGame();
  static void ChildProtection();
  static bool NativeWithNgs();
  static bool NativeWithBanner();

  // True for the reply "true" only.
  static bool IsTrue(std::string_view reply) { return reply == "true"; }
};

}  // namespace swish
