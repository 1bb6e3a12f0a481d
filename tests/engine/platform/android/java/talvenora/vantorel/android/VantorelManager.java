// VantorelManager.java
// A stand-in of the maker's plug-in class for the JNI bridge test: it answers every call with a message.
package talvenora.vantorel.android;

import com.vantorellab.wordframe.NativeMessages;

public class VantorelManager {
    public VantorelManager() {
        NativeMessages.post("VantorelManager", "ShowGDPRConsent", "");
    }

    public void ShowInterstitial() {
        NativeMessages.post("Probe", "Interstitial", "");
    }

    // Advert networks answer on their own threads; the messages must still arrive in order.
    public void ShowRewarded() throws InterruptedException {
        Thread network = new Thread(() -> {
            NativeMessages.post("AdManager", "OnRewardedCompleted", "");
            NativeMessages.post("AdManager", "OnRewardedClosed", "");
        });
        network.start();
        network.join();
    }

    public void ForwardDeferredAppLink(String link) {
        NativeMessages.post("Probe", "Link", link);
    }

    public void SetFirebaseUserProperty(String property, String value) {
        NativeMessages.post("Probe", "Property", property + "=" + value);
    }

    public void Fail() {
        throw new IllegalStateException("the plug-in failed");
    }
}
