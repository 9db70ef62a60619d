// The Android host activity over JNI: the host class's static
// rtnActivity() gives the activity, whose isUserAgreeYszc(boolean)
// receives the answer. Every failure is silent and leaves no Java
// exception pending.
#pragma once

#include <jni.h>

#include <string>

#include "HostBridge.h"

namespace lark {

class JniHostBridge : public HostBridge {
public:
    // `hostClass` in JNI form, e.g. "org/example/AppActivity".
    JniHostBridge(JavaVM* vm, std::string hostClass) : vm_(vm), hostClass_(std::move(hostClass)) {}
    JniHostBridge(JNIEnv* env, std::string hostClass);
    void isUserAgreeYszc(bool agreed) override;

private:
    class Attachment;
    static void callHost(JNIEnv* env, jclass host, bool agreed);

    JavaVM* vm_;
    std::string hostClass_;
};

}  // namespace lark
