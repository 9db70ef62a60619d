// Host activity classes for the JNI bridge test: one that works and one
// for each way the host can fail.
public class HostFixtures {
    // -1 before any answer, then 0 (declined) or 1 (agreed).
    public static int answer = -1;
    public static int calls = 0;
}

class WorkingHost {
    private static final WorkingHost activity = new WorkingHost();

    public static Object rtnActivity() { return activity; }

    public void isUserAgreeYszc(boolean agreed)
    {
        HostFixtures.answer = agreed ? 1 : 0;
        HostFixtures.calls++;
    }
}

class NullActivityHost {
    public static Object rtnActivity() { return null; }

    public void isUserAgreeYszc(boolean agreed) { HostFixtures.calls++; }
}

class ThrowingActivityHost {
    public static Object rtnActivity() { throw new IllegalStateException("no activity"); }

    public void isUserAgreeYszc(boolean agreed) { HostFixtures.calls++; }
}

class ThrowingAnswerHost {
    private static final ThrowingAnswerHost activity = new ThrowingAnswerHost();

    public static Object rtnActivity() { return activity; }

    public void isUserAgreeYszc(boolean agreed)
    {
        HostFixtures.calls++;
        throw new IllegalArgumentException("refused");
    }
}

class NoAnswerMethodHost {
    private static final NoAnswerMethodHost activity = new NoAnswerMethodHost();

    public static Object rtnActivity() { return activity; }
}

class WrongSignatureHost {
    public static String rtnActivity() { return "not the activity"; }

    public void isUserAgreeYszc(int agreed) { HostFixtures.calls++; }
}

class ForeignActivityHost {
    public static Object rtnActivity() { return "a string, not a host"; }

    public void isUserAgreeYszc(boolean agreed) { HostFixtures.calls++; }
}
