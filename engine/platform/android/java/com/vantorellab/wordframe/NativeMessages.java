// NativeMessages.java
// How Java code (the maker's plug-in) sends a message to a scene object of the game.
package com.vantorellab.wordframe;

public final class NativeMessages {
    private NativeMessages() {}

    /** Queues the call of {@code method} on the scene object {@code objectName}; safe from any thread. */
    public static native void post(String objectName, String method, String argument);
}
