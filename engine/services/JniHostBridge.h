// The Android host activity over JNI: the host class's static
// rtnActivity() gives the activity, whose isUserAgreeYszc(boolean)
// receives the answer. Every failure is silent and leaves no Java
// exception pending.
#pragma once

#include <jni.h>

#include <string>

#include "engine/core/HostBridge.h"

namespace lark {

class JniHostBridge : public HostBridge {
public:
    // `hostClass` in JNI form, e.g. "org/example/AppActivity". Built from
    // an env (a Java thread, whose class loader knows the app's classes),
    // the class is looked up at once and kept for calls from any thread.
    JniHostBridge(JavaVM* vm, std::string hostClass) : vm_(vm), hostClass_(std::move(hostClass)) {}
    JniHostBridge(JNIEnv* env, std::string hostClass);
    ~JniHostBridge() override;
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;
    void isUserAgreeYszc(bool agreed) override;

private:
    class Attachment;
    static void callHost(JNIEnv* env, jclass host, bool agreed);

    JavaVM* vm_;
    std::string hostClass_;
    jclass cachedClass_ = nullptr;  // a global reference
};

}  // namespace lark
