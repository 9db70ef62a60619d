/*
 * Passes the consent answer to a static-and-instance pair of Java methods on the host class. A
 * call gets an env for its thread through Attachment, takes the cached class or looks it up by
 * name, and hands both to callHost. Each lookup or Java call is followed by clearing its
 * exception, because most JNI functions may not be called while one is pending.
 */
#include "engine/services/JniHostBridge.h"

namespace lark {

namespace {

// True when a Java exception was pending; it is cleared.
bool clearedException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

JavaVM* vmOf(JNIEnv* env)
{
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) != JNI_OK) vm = nullptr;
    return vm;
}

}  // namespace

JniHostBridge::JniHostBridge(JNIEnv* env, std::string hostClass) : vm_(vmOf(env)), hostClass_(std::move(hostClass))
{
    if (!vm_) return;
    jclass host = env->FindClass(hostClass_.c_str());
    if (clearedException(env) || !host) return;
    // FindClass gives a local reference, which ends with the native call and belongs to one
    // thread; the global one outlives both.
    cachedClass_ = static_cast<jclass>(env->NewGlobalRef(host));
    env->DeleteLocalRef(host);
}

// The calling thread's env; a thread the VM does not know is attached for
// the call and detached after it.
class JniHostBridge::Attachment {
public:
    explicit Attachment(JavaVM* vm) : vm_(vm)
    {
        if (!vm_) return;
        void* env = nullptr;
        if (vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
            // Set only when this object did the attaching, so the destructor leaves a thread that
            // was already attached as it found it.
            attached_ = vm_->AttachCurrentThread(&env, nullptr) == JNI_OK;
            if (!attached_) env = nullptr;
        }
        env_ = static_cast<JNIEnv*>(env);
    }
    ~Attachment()
    {
        if (attached_) vm_->DetachCurrentThread();
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

JniHostBridge::~JniHostBridge()
{
    if (!cachedClass_) return;
    Attachment attachment(vm_);
    if (JNIEnv* env = attachment.env()) env->DeleteGlobalRef(cachedClass_);
}

void JniHostBridge::isUserAgreeYszc(bool agreed)
{
    Attachment attachment(vm_);
    JNIEnv* env = attachment.env();
    if (!env) return;
    if (cachedClass_) {
        callHost(env, cachedClass_, agreed);
        return;
    }
    // Without a cached class the lookup depends on the calling thread's class loader; on a thread
    // attached from native code that is the system loader, which does not know the app's classes.
    jclass host = env->FindClass(hostClass_.c_str());
    if (clearedException(env) || !host) return;
    callHost(env, host, agreed);
    env->DeleteLocalRef(host);
}

void JniHostBridge::callHost(JNIEnv* env, jclass host, bool agreed)
{
    jmethodID rtnActivity = env->GetStaticMethodID(host, "rtnActivity", "()Ljava/lang/Object;");
    if (clearedException(env) || !rtnActivity) return;
    jobject activity = env->CallStaticObjectMethod(host, rtnActivity);
    if (clearedException(env) || !activity) return;
    // The method ID below is looked up on `host`, so it may be used only on an instance of that
    // class.
    if (!env->IsInstanceOf(activity, host)) {
        env->DeleteLocalRef(activity);
        return;
    }
    jmethodID answer = env->GetMethodID(host, "isUserAgreeYszc", "(Z)V");
    if (!clearedException(env) && answer) {
        env->CallVoidMethod(activity, answer, static_cast<jboolean>(agreed ? JNI_TRUE : JNI_FALSE));
        clearedException(env);
    }
    env->DeleteLocalRef(activity);
}

}  // namespace lark
