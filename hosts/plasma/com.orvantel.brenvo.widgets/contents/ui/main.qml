import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import org.kde.plasma.plasmoid 2.0
import org.kde.plasma.core 2.0 as PlasmaCore
import org.kde.plasma.components 3.0 as PlasmaComponents3

// Shows one Brenvo widget as brenvo-widgets draws it (an SVG, so it stays sharp at any scale) and
// its status line in panels. brenvo-widgets does all the work: `render` draws the widget,
// `status --next` waits until the picture is due to change (the snapshot was written, the
// timeline's reload date came, or the snapshot turned stale or expired), and the applet then draws
// it again.
Item {
    id: root

    // The widgets' sizes in points, by kind.
    readonly property var pointSizes: ({
        "BrenvoGarden": Qt.size(364, 170),
        "BrenvoStreak": Qt.size(170, 170)
    })
    readonly property string kind: pointSizes[plasmoid.configuration.kind] ? plasmoid.configuration.kind
                                                                           : "BrenvoGarden"
    readonly property size pointSize: pointSizes[kind]
    readonly property bool dark: isDark(PlasmaCore.Theme.backgroundColor)

    property string picture: ""    // file URL of the latest drawing
    property int drawings: 0       // goes into the picture's URL, so the Image reads the new file
    property string statusText: ""
    property string statusTooltip: ""
    property string failure: ""    // why brenvo-widgets gave nothing, when it failed

    // The runtime folder is private to the user; the file is named after this applet so that
    // several Brenvo applets do not overwrite each other's pictures.
    readonly property string pictureFile: "\"${XDG_RUNTIME_DIR:-$HOME/.cache}/brenvo/plasma-" + plasmoid.id
                                          + "-" + kind + ".svg\""

    function isDark(color) {
        return 0.299 * color.r + 0.587 * color.g + 0.114 * color.b < 0.5
    }

    function drawCommand() {
        return "mkdir -p -m 700 \"${XDG_RUNTIME_DIR:-$HOME/.cache}/brenvo\""
            + " && brenvo-widgets render --kind " + kind + " --format svg --appearance "
            + (dark ? "dark" : "light") + " -o " + pictureFile
            + " && brenvo-widgets status --kind " + kind + " --format waybar"
    }

    function waitCommand() {
        return "brenvo-widgets status --next --kind " + kind
    }

    function draw() {
        drawing.connectSource(drawCommand())
    }

    // Pango markup as Waybar gets it, back to plain text.
    function plainText(markup) {
        return markup.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
                     .replace(/&#39;/g, "'").replace(/&amp;/g, "&")
    }

    function openToday() {
        Qt.openUrlExternally("orvantelapp://today")
    }

    Plasmoid.toolTipMainText: "Brenvo"
    Plasmoid.toolTipSubText: failure || statusTooltip

    // Prints the picture's path, then the status line as JSON.
    PlasmaCore.DataSource {
        id: drawing
        engine: "executable"
        onNewData: function (source, data) {
            disconnectSource(source)
            const lines = data.stdout.trim().split("\n")
            if (data["exit code"] !== 0 || lines.length < 2) {
                failure = data.stderr.trim() || "brenvo-widgets could not be run."
                return
            }
            failure = ""
            picture = "file://" + lines[0]
            drawings += 1
            const status = JSON.parse(lines[lines.length - 1])
            statusText = plainText(status.text)
            statusTooltip = plainText(status.tooltip)
            waiting.connectSource(waitCommand())
        }
    }

    // Ends when the picture is due to change.
    PlasmaCore.DataSource {
        id: waiting
        engine: "executable"
        onNewData: function (source, data) {
            disconnectSource(source)
            if (source === waitCommand()) {
                draw()
            }
        }
    }

    onKindChanged: draw()
    onDarkChanged: draw()
    Component.onCompleted: draw()

    Plasmoid.compactRepresentation: PlasmaComponents3.Label {
        text: failure ? "Brenvo" : statusText
        Layout.minimumWidth: implicitWidth
        MouseArea {
            anchors.fill: parent
            onClicked: plasmoid.expanded = !plasmoid.expanded
        }
    }

    Plasmoid.fullRepresentation: Item {
        Layout.preferredWidth: pointSize.width
        Layout.preferredHeight: pointSize.height
        Layout.minimumWidth: pointSize.width / 2
        Layout.minimumHeight: pointSize.height / 2

        Image {
            anchors.fill: parent
            source: picture ? picture + "?" + drawings : ""
            sourceSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectFit
            cache: false
            smooth: true
            visible: !failure
        }

        PlasmaComponents3.Label {
            anchors.fill: parent
            visible: failure !== ""
            text: failure
            wrapMode: Text.Wrap
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: openToday()
        }
    }
}
