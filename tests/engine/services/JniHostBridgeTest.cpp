/*
 * Tests the bridge that calls a Java host's answer method through JNI, using a real JVM embedded
 * in the test process. The Java fixture classes record what reached them in the static fields
 * answer and calls of HostFixtures. SetUp resets both fields, a test calls the bridge from the
 * main or another thread, and staticInt reads the outcome back. Hosts that cannot be called must
 * leave no Java exception pending.
 */
#include "engine/services/JniHostBridge.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// One embedded JVM for the whole test process, with the fixture classes
// on its class path.
JavaVM* javaVm()
{
    // The static initializer runs once, so the tests share one VM; a failed creation is remembered
    // as null and is not tried again.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + HOST_CLASS_PATH;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the VM does not know makes creation fail and is not silently dropped.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        void* env = nullptr;
        if (JNI_CreateJavaVM(&created, &env, &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

JNIEnv* mainEnv()
{
    void* env = nullptr;
    // GetEnv yields an environment only on a thread attached to the VM, as the creating thread is.
    // On another thread env stays null.
    javaVm()->GetEnv(&env, JNI_VERSION_1_8);
    return static_cast<JNIEnv*>(env);
}

int staticInt(const char* name)
{
    JNIEnv* env = mainEnv();
    jclass fixtures = env->FindClass("HostFixtures");
    // "I" is the JNI descriptor of an int field.
    int value = env->GetStaticIntField(fixtures, env->GetStaticFieldID(fixtures, name, "I"));
    env->DeleteLocalRef(fixtures);
    return value;
}

class JniHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(javaVm(), nullptr);
        JNIEnv* env = mainEnv();
        jclass fixtures = env->FindClass("HostFixtures");
        ASSERT_NE(fixtures, nullptr);
        // The bridge's answers show up as 0 or 1, so -1 means that none has arrived.
        env->SetStaticIntField(fixtures, env->GetStaticFieldID(fixtures, "answer", "I"), -1);
        env->SetStaticIntField(fixtures, env->GetStaticFieldID(fixtures, "calls", "I"), 0);
        env->DeleteLocalRef(fixtures);
    }
};

TEST_F(JniHostBridgeTest, AnswerReachesTheHostActivity)
{
    lark::JniHostBridge host(javaVm(), "WorkingHost");
    host.isUserAgreeYszc(true);
    EXPECT_EQ(staticInt("answer"), 1);
    host.isUserAgreeYszc(false);
    EXPECT_EQ(staticInt("answer"), 0);
    EXPECT_EQ(staticInt("calls"), 2);
}

TEST_F(JniHostBridgeTest, BridgeBuiltFromAnEnvKeepsTheClassForAnyThread)
{
    lark::JniHostBridge host(mainEnv(), "WorkingHost");
    host.isUserAgreeYszc(true);
    EXPECT_EQ(staticInt("answer"), 1);
    // A JNIEnv and its local references belong to one thread, so the bridge cannot reuse those it
    // was built with for this call.
    std::thread caller([&] { host.isUserAgreeYszc(false); });
    caller.join();
    EXPECT_EQ(staticInt("answer"), 0);
    lark::JniHostBridge missing(mainEnv(), "no/such/Activity");
    missing.isUserAgreeYszc(true);
    EXPECT_FALSE(mainEnv()->ExceptionCheck());
    // Still the two calls made through the working bridge; the one with the missing class reached
    // no Java method.
    EXPECT_EQ(staticInt("calls"), 2);
}

TEST_F(JniHostBridgeTest, ThreadUnknownToTheVmIsAttachedForTheCall)
{
    lark::JniHostBridge host(javaVm(), "WorkingHost");
    std::thread caller([&] { host.isUserAgreeYszc(true); });
    // Joining first ensures that the call has finished before the field is read.
    caller.join();
    EXPECT_EQ(staticInt("answer"), 1);
}

struct FailingHost {
    const char* className;
    int callsReached;  // how often the Java answer method still ran
};

void PrintTo(const FailingHost& value, std::ostream* out)
{
    *out << value.className;
}

class JniHostBridgeFailures : public JniHostBridgeTest, public ::testing::WithParamInterface<FailingHost> {};

TEST_P(JniHostBridgeFailures, FailIsSilentAndLeavesNoExceptionPending)
{
    lark::JniHostBridge host(javaVm(), GetParam().className);
    host.isUserAgreeYszc(true);
    EXPECT_FALSE(mainEnv()->ExceptionCheck());
    // ThrowingAnswerHost is the one host with 1 here: its method is entered and counted, then
    // throws, so answer still stays at -1.
    EXPECT_EQ(staticInt("calls"), GetParam().callsReached);
    EXPECT_EQ(staticInt("answer"), -1);
}

INSTANTIATE_TEST_SUITE_P(Hosts, JniHostBridgeFailures,
                         ::testing::Values(FailingHost{"no/such/Activity", 0}, FailingHost{"NullActivityHost", 0},
                                           FailingHost{"ThrowingActivityHost", 0}, FailingHost{"ThrowingAnswerHost", 1},
                                           FailingHost{"NoAnswerMethodHost", 0}, FailingHost{"WrongSignatureHost", 0},
                                           FailingHost{"ForeignActivityHost", 0}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so no/such/Activity becomes no_such_Activity.
                             std::string name = info.param.className;
                             for (char& c : name)
                                 if (c == '/') c = '_';
                             return name;
                         });

TEST(JniHostBridgeNoVm, WithoutAVmNothingHappens)
{
    // The cast selects the constructor that takes a JavaVM; a bare nullptr would fit the JNIEnv
    // one as well.
    lark::JniHostBridge host(static_cast<JavaVM*>(nullptr), "WorkingHost");
    host.isUserAgreeYszc(true);
    SUCCEED();
}

}  // namespace
