// The host bridge of the Android build: calls methods of the current activity
// through SDL's JNI handles. Compiled only for Android (the build skips files
// named *Android*), so this file is all the JNI the game has.
//
// The Java side the game expects, on the activity SDL runs in
// (org.swish.game.SwishActivity, an SDLActivity):
//   - each host method as an instance method taking () or (String) and
//     returning String, boolean or void ("IsVideoAD", "showBanner", ...);
//   - static native void nativeSendMessage(String object, String method, String text);
//     which it calls, on any thread, to send "ContinueCallback" and the like to
//     a scene object. Messages are queued and delivered on the game's main
//     thread by Update.
#include "app/AndroidHostBridge.h"

#include <SDL_system.h>
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace swish {

namespace {

struct HostMessage {
  std::string object;
  std::string method;
  std::string text;
};

class AndroidHostBridge;

// The bridge that receives the activity's messages; guarded because Java
// calls in on its own threads.
std::mutex liveMutex;
AndroidHostBridge* liveBridge = nullptr;

std::string ToStdString(JNIEnv* env, jstring text) {
  if (text == nullptr) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (chars == nullptr) return {};
  std::string result(chars);
  env->ReleaseStringUTFChars(text, chars);
  return result;
}

// True (and the exception cleared) when the last JNI call threw.
bool ClearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

class AndroidHostBridge : public HostBridge {
 public:
  explicit AndroidHostBridge(Engine& engine) : engine_(engine) {
    std::lock_guard lock(liveMutex);
    liveBridge = this;
  }
  ~AndroidHostBridge() override {
    std::lock_guard lock(liveMutex);
    if (liveBridge == this) liveBridge = nullptr;
  }

  std::string Call(std::string_view method, std::optional<std::string_view> argument) override {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (env == nullptr || activity == nullptr) {
      engine_.log().Warning("host: no activity for " + std::string(method));
      return {};
    }
    std::string reply = Invoke(env, activity, std::string(method), argument);
    env->DeleteLocalRef(activity);
    return reply;
  }

  void Update() override {
    {
      std::lock_guard lock(inboxMutex_);
      delivering_.swap(inbox_);
    }
    for (const HostMessage& m : delivering_) engine_.SendMessage(m.object, m.method, m.text);
    delivering_.clear();
  }

  void Receive(HostMessage message) {
    std::lock_guard lock(inboxMutex_);
    inbox_.push_back(std::move(message));
  }

 private:
  // Tries the method as returning String, then boolean, then void: the host
  // declares each the way it likes and the game only reads text.
  std::string Invoke(JNIEnv* env, jobject activity, const std::string& method,
                     std::optional<std::string_view> argument) {
    jclass type = env->GetObjectClass(activity);
    jstring jArgument = argument ? env->NewStringUTF(std::string(*argument).c_str()) : nullptr;
    const std::string params = argument ? "(Ljava/lang/String;)" : "()";
    std::string reply;
    bool threw = false;

    if (jmethodID id = FindMethod(env, type, method, params + "Ljava/lang/String;")) {
      auto result = static_cast<jstring>(argument ? env->CallObjectMethod(activity, id, jArgument)
                                                  : env->CallObjectMethod(activity, id));
      threw = ClearException(env);
      if (!threw) reply = ToStdString(env, result);
      if (result != nullptr) env->DeleteLocalRef(result);
    } else if (jmethodID id = FindMethod(env, type, method, params + "Z")) {
      jboolean result = argument ? env->CallBooleanMethod(activity, id, jArgument)
                                 : env->CallBooleanMethod(activity, id);
      threw = ClearException(env);
      if (!threw) reply = result ? "true" : "false";
    } else if (jmethodID id = FindMethod(env, type, method, params + "V")) {
      if (argument)
        env->CallVoidMethod(activity, id, jArgument);
      else
        env->CallVoidMethod(activity, id);
      threw = ClearException(env);
    } else {
      engine_.log().Warning("host: the activity has no method " + method);
    }

    if (threw) engine_.log().Warning("host: " + method + " threw");
    if (jArgument != nullptr) env->DeleteLocalRef(jArgument);
    env->DeleteLocalRef(type);
    return reply;
  }

  // Null (with the NoSuchMethodError cleared) when there is no such method.
  static jmethodID FindMethod(JNIEnv* env, jclass type, const std::string& name,
                              const std::string& signature) {
    jmethodID id = env->GetMethodID(type, name.c_str(), signature.c_str());
    if (ClearException(env)) return nullptr;
    return id;
  }

  Engine& engine_;
  std::mutex inboxMutex_;
  std::vector<HostMessage> inbox_;
  std::vector<HostMessage> delivering_;
};

}  // namespace

std::unique_ptr<HostBridge> MakeAndroidHostBridge(Engine& engine) {
  return std::make_unique<AndroidHostBridge>(engine);
}

}  // namespace swish

extern "C" JNIEXPORT void JNICALL Java_org_swish_game_SwishActivity_nativeSendMessage(
    JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  using namespace swish;
  HostMessage message{ToStdString(env, object), ToStdString(env, method), ToStdString(env, text)};
  std::lock_guard lock(liveMutex);
  if (liveBridge != nullptr) liveBridge->Receive(std::move(message));
}
